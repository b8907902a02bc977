// wmsterm-provision: the provisioning code for a terminal, from a "dati.ini" and key=value
// arguments (which take precedence), printed as text and written as a QR code.
#include "ProvisioningCode.h"
#include "QrCodeImage.h"
#include "TerminalError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

namespace {

// One stderr stream serves every message, so the notes from readIni and the message from fail come
// out in order.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Exits at once with status 1. std::exit does not unwind the stack, so a QSaveFile open in
// writeFile is never committed.
[[noreturn]] void fail(const QString &text)
{
    err() << "wmsterm-provision: " << text << Qt::endl;
    std::exit(1);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
    return f.readAll();
}

// A later value for a key replaces the earlier one and keeps its position; a new key is appended.
// This is how arguments override the ini file.
void set(TProvisioningSettings &settings, const QString &key, const QString &value)
{
    for (TProvisioningSetting &setting : settings) {
        if (setting.key == key) {
            setting.value = value;
            return;
        }
    }
    settings.append({key, value});
}

// The CONFIG section of a terminal's "dati.ini". What a code does not carry (the last user name,
// a screen's own choices) and empty values (nothing set) are left out, and said so.
void readIni(TProvisioningSettings &settings, const QString &path)
{
    bool inConfig = false;
    for (const QByteArray &raw : readFile(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            // The section name between the brackets is trimmed and compared ignoring case, so
            // [config] and [ CONFIG ] both open the section. Any other section header closes it.
            inConfig = line.section(u']', 0, 0).mid(1).trimmed().compare(u"CONFIG", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines outside CONFIG, comments, lines without = and lines starting with = (an empty key)
        // are skipped without a message.
        if (!inConfig || equals <= 0 || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        const QString key = line.first(equals).trimmed();
        const QString value = line.sliced(equals + 1).trimmed();
        // Unknown keys and empty values are reported on stderr and not set.
        if (!ProvisioningKeys().contains(key) || value.isEmpty()) {
            err() << "wmsterm-provision: " << key << " left out" << Qt::endl;
            continue;
        }
        set(settings, key, value);
    }
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an earlier file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds the code that sets a terminal up in one scan, from a dati.ini and KEY=VALUE arguments. Keys: ")
                                     + ProvisioningKeys().join(u", "));
    parser.addHelpOption();
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("Settings of a terminal's dati.ini."),
                                 QStringLiteral("file"));
    const QCommandLineOption certificate(QStringLiteral("certificato"),
                                         QStringLiteral("A PEM certificate the terminal is to store and trust "
                                                        "(CertificatoCA)."),
                                         QStringLiteral("file"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Writes the QR code as PNG."),
                                 QStringLiteral("file"));
    const QCommandLineOption svg(QStringLiteral("svg"), QStringLiteral("Writes the QR code as SVG."),
                                 QStringLiteral("file"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Pixels to a module in the PNG (4)."),
                                   QStringLiteral("pixels"), QStringLiteral("4"));
    parser.addOptions({ini, certificate, png, svg, scale});
    parser.addPositionalArgument(QStringLiteral("KEY=VALUE"), QStringLiteral("A setting; replaces the file's."));
    parser.process(app);

    TProvisioningSettings settings;
    // Order of precedence: ini first, then the arguments, then --certificato, which replaces a
    // CertificatoCA given as an argument.
    if (parser.isSet(ini))
        readIni(settings, parser.value(ini));
    for (const QString &argument : parser.positionalArguments()) {
        const qsizetype equals = argument.indexOf(u'=');
        // A missing = or an = at the start fails: both "x" and "=x" are refused. Argument keys are
        // not checked against ProvisioningKeys here.
        if (equals <= 0)
            fail(QStringLiteral("\"%1\" is not KEY=VALUE").arg(argument));
        set(settings, argument.first(equals), argument.sliced(equals + 1));
    }
    if (parser.isSet(certificate))
        set(settings, QStringLiteral("CertificatoCA"), QString::fromUtf8(readFile(parser.value(certificate))));

    // The address first: the deployer reading the text sees at once which host it is for.
    std::stable_sort(settings.begin(), settings.end(), [](const auto &a, const auto &b) {
        // Keys not in ProvisioningKeys get indexOf -1 and so sort before every known key.
        // stable_sort keeps keys with the same index in their input order.
        return ProvisioningKeys().indexOf(a.key) < ProvisioningKeys().indexOf(b.key);
    });
    QString code;
    try {
        code = BuildProvisioningCode(settings);
    } catch (const ETerminalError &e) {
        fail(e.text());
    }
    // Compared against TQrCode::MaxBytes before the image is built; the message gives both
    // numbers.
    if (code.size() > TQrCode::MaxBytes)
        fail(QStringLiteral("the code is %1 bytes, a QR code holds %2 at most").arg(code.size()).arg(TQrCode::MaxBytes));
    try {
        const TQrCode qr(code);
        // toInt gives 0 for text that is not a number, and qMax turns 0 or a negative scale into
        // 1.
        if (parser.isSet(png) && !qr.image(qMax(1, parser.value(scale).toInt())).save(parser.value(png), "PNG"))
            fail(QStringLiteral("%1: the PNG could not be written").arg(parser.value(png)));
        if (parser.isSet(svg))
            writeFile(parser.value(svg), qr.svg());
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
    // The code is printed only after both files have been written; any failure exits before this
    // line.
    QTextStream(stdout) << code << Qt::endl;
    return 0;
}
