/*
 * Reads, checks and builds provisioning-code text. BuildProvisioningCode checks the settings and
 * percent-escapes each key and value. It joins the pairs with "&" after the prefix and version,
 * then appends "*" and four hex digits of qChecksum over everything before it.
 * ReadProvisioningCode undoes these steps: it checks prefix and version, then ASCII and checksum,
 * then splits and unescapes. Both paths end in the same checkSettings, whose per-key value rules
 * are in ProvisioningValueProblem. PemCertificateSubjects reads certificates through the OpenSSL
 * functions that Curl() loads.
 */
#include "ProvisioningCode.h"

#include "CurlLibrary.h"
#include "SettingsStore.h"
#include "TerminalError.h"

#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

const QString urlKey = QStringLiteral("Url");
const QString caKey = QStringLiteral("CertificatoCA");
constexpr char beginCertificate[] = "-----BEGIN CERTIFICATE-----";
// Left as they are: what addresses, paths and base64 are made of.
constexpr char unescaped[] = "/:+=";
constexpr int checkLength = 4;

QString refusal(const QString &key, const QString &reason)
{
    return QStringLiteral("\"%1\": %2").arg(key, reason);
}

// For example, "007" passes as 7, while "+3", " 3" and "-1" fail on their first character.
bool isNumber(const QString &value, int lowest, int highest)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    // toInt takes "+3" and " 3": the readers would not.
    return ok && !value.isEmpty() && value.front().isDigit() && n >= lowest && n <= highest;
}

QString flagProblem(const QString &value)
{
    // Only the exact texts "0" and "1" pass; "true" or " 1" are refused.
    return value == u"0" || value == u"1" ? QString() : QStringLiteral("vale 0 o 1, non \"%1\"").arg(value);
}

QString urlProblem(const QString &value)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        return QStringLiteral("\"%1\" non è un indirizzo http:// o https:// completo").arg(value);
    if (value.endsWith(u'/'))
        return QStringLiteral("l'indirizzo non deve finire con \"/\"");
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return QStringLiteral("l'indirizzo porta parti che l'host non usa (\"?\", \"#\" o un utente)");
    return QString();
}

QString certificateProblem(const QString &value)
{
    if (IsCertificateText(value))
        return PemCertificateSubjects(value).isEmpty() ? QStringLiteral("il certificato nel codice non è leggibile")
                                                       : QString();
    if (!IsStorableSettingValue(value))
        return QStringLiteral("il percorso contiene caratteri di controllo");
    // An empty value passes (no certificate), and so does an absolute path; a relative path is
    // refused.
    if (!value.isEmpty() && !value.startsWith(u'/'))
        return QStringLiteral("\"%1\" non è un percorso completo né un certificato PEM").arg(value);
    return QString();
}

// Letters, digits, "-", "." and "_" stay as they are by Qt's default, along with "/:+=" from
// unescaped. Anything else, "~" included, becomes "%XX" of its UTF-8 bytes.
QByteArray escaped(const QString &text)
{
    // "~" too: keyboard layouts type it with a dead key or AltGr, if at all.
    return text.toUtf8().toPercentEncoding(unescaped, "~");
}

QString unescapedText(const QString &key, QByteArrayView text)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toByteArray());
    // Names the key in the refusal; for a key that is itself not UTF-8, the caller passes an empty
    // key.
    if (!bytes.isValidUtf8())
        throw ETerminalError(refusal(key, QStringLiteral("il valore non è testo UTF-8")));
    return QString::fromUtf8(bytes);
}

QString checkOf(QByteArrayView signedPart)
{
    // The 16-bit checksum is written as exactly four upper-case hex digits: 0xA3 gives "00A3".
    return QStringLiteral("%1").arg(uint(qChecksum(signedPart)), checkLength, 16, QChar(u'0')).toUpper();
}

void checkKeyAndValue(const QString &key, const QString &value)
{
    // Checked in any letter case and before the known-key test, so "utente" is refused with this
    // reason rather than "unknown key".
    if (key.compare(QStringLiteral("Utente"), Qt::CaseInsensitive) == 0
        || key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0)
        throw ETerminalError(refusal(key, QStringLiteral("un codice di configurazione non porta mai utente né "
                                                         "password del login")));
    if (!ProvisioningKeys().contains(key))
        throw ETerminalError(refusal(key, QStringLiteral("chiave sconosciuta")));
    if (const QString problem = ProvisioningValueProblem(key, value); !problem.isEmpty())
        throw ETerminalError(refusal(key, problem));
}

void checkSettings(const TProvisioningSettings &settings)
{
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
        checkKeyAndValue(setting->key, setting->value);
        // Each setting is compared only with those before it, so the second occurrence of a key is
        // the one named.
        if (std::any_of(settings.cbegin(), setting, [&](const auto &earlier) { return earlier.key == setting->key; }))
            throw ETerminalError(refusal(setting->key, QStringLiteral("chiave ripetuta")));
    }
}

} // namespace

const QStringList &ProvisioningKeys()
{
    static const QStringList keys{
        urlKey,
        caKey,
        QStringLiteral("TempoMaxRichiesta"),
        QStringLiteral("AttesaRete"),
        QStringLiteral("LogCompleto"),
        QStringLiteral("TerminaleNoCR"),
        QStringLiteral("SchermoIntero"),
        QStringLiteral("SuoniLettura"),
        QStringLiteral("MorvelWayPrint_Opz_Conf"),
        QStringLiteral("MorvelWayPrint_Server"),
        QStringLiteral("MorvelWayPrint_Utente"),
        QStringLiteral("MorvelWayPrint_Ditta"),
        QStringLiteral("MorvelWayPrint_Stampante1"),
        QStringLiteral("MorvelWayPrint_Stampante2"),
    };
    return keys;
}

QString ProvisioningCodeIn(const QString &typed)
{
    // Searches for the family "WMSTERM-" rather than the full prefix, so a code of another kind or
    // version still reaches ReadProvisioningCode and gets its reason. For example,
    // "abcWMSTERM-CFG1:…" gives "WMSTERM-CFG1:…".
    const qsizetype start = typed.indexOf(u"WMSTERM-");
    return start < 0 ? QString() : typed.sliced(start);
}

bool IsCertificateText(const QString &value)
{
    return value.trimmed().startsWith(QLatin1String(beginCertificate));
}

QStringList PemCertificateSubjects(const QString &pem)
{
    const CurlLibrary &ssl = Curl();
    if (!ssl.loaded())
        throw ETerminalError(ssl.failure());
    const QByteArray bytes = pem.toUtf8();
    // bytes is declared before bio, so the memory the BIO reads outlives it.
    const std::unique_ptr<BIO, decltype(ssl.BIO_free)> bio(ssl.BIO_new_mem_buf(bytes.constData(), int(bytes.size())),
                                                           ssl.BIO_free);
    QStringList subjects;
    // Reads one certificate after another until a read fails; if the BIO could not be made, the
    // list stays empty.
    while (bio) {
        const std::unique_ptr<X509, decltype(ssl.X509_free)> certificate(
            ssl.PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), ssl.X509_free);
        if (!certificate)
            break;
        char name[256];
        // At most sizeof name bytes of the subject are written into name.
        ssl.X509_NAME_oneline(ssl.X509_get_subject_name(certificate.get()), name, sizeof name);
        subjects << QString::fromUtf8(name);
    }
    return subjects;
}

QString ProvisioningValueProblem(const QString &key, const QString &value)
{
    // Tested before the control-character rule, because PEM text holds line breaks.
    if (key == caKey)
        return certificateProblem(value);
    if (!IsStorableSettingValue(value))
        return QStringLiteral("il valore contiene caratteri di controllo (a capo, tabulazione o simili)");
    if (key == urlKey)
        return urlProblem(value);
    if (key == u"TerminaleNoCR" || key == u"SchermoIntero" || key == u"SuoniLettura" || key == u"LogCompleto")
        return flagProblem(value);
    if (key == u"TempoMaxRichiesta")
        return isNumber(value, 1, 3600) ? QString() : QStringLiteral("secondi da 1 a 3600, non \"%1\"").arg(value);
    if (key == u"AttesaRete")
        return isNumber(value, 0, 600) ? QString() : QStringLiteral("secondi da 0 a 600, non \"%1\"").arg(value);
    if (key == u"MorvelWayPrint_Opz_Conf")
        return isNumber(value, 1, 4) ? QString() : QStringLiteral("configurazione da 1 a 4, non \"%1\"").arg(value);
    if (key == u"MorvelWayPrint_Stampante1" || key == u"MorvelWayPrint_Stampante2")
        return isNumber(value, 1, INT_MAX) ? QString() : QStringLiteral("numero di stampante, non \"%1\"").arg(value);
    if (key == u"MorvelWayPrint_Utente")
        return value.isEmpty() || isNumber(value, 0, INT_MAX) ? QString()
                                                              : QStringLiteral("numero, non \"%1\"").arg(value);
    // The remaining known keys (server, company, ...) take any value without control characters.
    return QString();
}

TProvisioningSettings ReadProvisioningCode(const QString &code)
{
    const QString prefix = QLatin1String(ProvisioningPrefix);
    const qsizetype colon = code.indexOf(u':');
    // The text between the prefix and the first ":". For "WMSTERM-CFG1:…" the colon is at 12 and
    // the prefix is 11 long, giving "1". qMin makes "WMS:x" give an empty version instead of
    // slicing past the colon.
    const QString version = colon < 0 ? QString() : code.sliced(0, colon).sliced(qMin(prefix.size(), colon));
    if (!code.startsWith(prefix) || version.isEmpty() || !isNumber(version, 0, INT_MAX))
        throw ETerminalError(QStringLiteral("non è un codice di configurazione del terminale (deve iniziare con "
                                            "\"%1%2:\")")
                                 .arg(prefix)
                                 .arg(ProvisioningVersion));
    // For example, "WMSTERM-CFG2:" is refused with a message naming version 2.
    if (version.toInt() != ProvisioningVersion)
        throw ETerminalError(QStringLiteral("codice di configurazione della versione %1: questo terminale legge "
                                            "la versione %2")
                                 .arg(version)
                                 .arg(ProvisioningVersion));

    // Percent-escaped, a whole code is ASCII: anything else was not written by the tool.
    const bool ascii = std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray bytes = code.toLatin1();
    // "*" is always escaped inside keys and values, so the last "*" is the separator. It must be
    // followed by exactly four characters.
    const qsizetype star = bytes.lastIndexOf('*');
    if (!ascii || star < 0 || bytes.size() - star - 1 != checkLength
        || checkOf(QByteArrayView(bytes).first(star)) != QString::fromLatin1(bytes.sliced(star + 1)))
        throw ETerminalError(QStringLiteral("codice incompleto o danneggiato (letto solo in parte?): il controllo "
                                            "finale non corrisponde"));

    // ":" stays unescaped in values, but the first ":" in the text is the one after the version,
    // since neither the prefix nor the digits of the version contain one.
    const QByteArray body = bytes.first(star).sliced(colon + 1);
    if (body.isEmpty())
        throw ETerminalError(QStringLiteral("il codice non porta impostazioni"));
    TProvisioningSettings settings;
    // An empty pair, as in "a=1&&b=2", has no "=" and is refused with an empty key.
    for (const QByteArrayView pair : body.split('&')) {
        // Only the first "=" splits the pair, so a value may keep the unescaped "=" of base64
        // padding.
        const qsizetype equals = pair.indexOf('=');
        const QString key = unescapedText(QString(), equals < 0 ? pair : pair.first(equals));
        if (equals < 0)
            throw ETerminalError(refusal(key, QStringLiteral("manca il valore (\"chiave=valore\")")));
        settings.append({key, unescapedText(key, pair.sliced(equals + 1))});
    }
    checkSettings(settings);
    return settings;
}

QString BuildProvisioningCode(const TProvisioningSettings &settings)
{
    // The reader refuses an empty body too, so a code with no settings could not be read back.
    if (settings.isEmpty())
        throw ETerminalError(QStringLiteral("un codice di configurazione porta almeno un'impostazione"));
    checkSettings(settings);
    QByteArray text = QByteArray(ProvisioningPrefix) + QByteArray::number(ProvisioningVersion) + ':';
    QByteArrayList pairs;
    for (const TProvisioningSetting &setting : settings)
        pairs << escaped(setting.key) + '=' + escaped(setting.value);
    text += pairs.join('&');
    // The checksum covers the same ASCII bytes the reader checks: everything before "*".
    return QString::fromLatin1(text) + u'*' + checkOf(text);
}
