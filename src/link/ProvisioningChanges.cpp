/*
 * Works out which settings a provisioning code would change on this terminal, and writes them. The
 * constructor compares each setting with the value read now. A "CertificatoCA" setting holding PEM
 * text is swapped for the carried-certificate path, and its text is kept. That setting also counts
 * as changed when the file at that path holds other bytes. apply writes that file before the
 * settings, so the path they name holds the certificate once they are saved.
 */
#include "ProvisioningChanges.h"

#include "SettingsStore.h"
#include "TerminalError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

namespace {

const QString caKey = QStringLiteral("CertificatoCA");

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QString CarriedCertificatePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("certificato-ca.pem"));
}

TProvisioningChanges::TProvisioningChanges(TProvisioningSettings settings)
    : FSettings(std::move(settings))
{
    for (TProvisioningSetting &setting : FSettings) {
        const QString before = ReadSetting(setting.key);
        QString note;
        bool replacesFile = false;
        // Only PEM text is moved to the file; a path or an empty value is compared and written as
        // it is.
        if (setting.key == caKey && IsCertificateText(setting.value)) {
            FCertificate = setting.value;
            setting.value = CarriedCertificatePath();
            note = QStringLiteral("certificato nel codice: %1").arg(PemCertificateSubjects(FCertificate).join(u", "));
            // For example, a terminal already naming this path with an older certificate in the
            // file still lists the change.
            replacesFile = fileBytes(setting.value) != FCertificate.toUtf8();
        }
        if (before != setting.value || replacesFile)
            FChanges.append({setting.key, before, setting.value, note});
    }
}

void TProvisioningChanges::apply() const
{
    // isNull rather than isEmpty: FCertificate is set only when the code carried certificate text.
    if (!FCertificate.isNull()) {
        const QString path = CarriedCertificatePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile f(path);
        const QByteArray bytes = FCertificate.toUtf8();
        // A failure at any step raises before WriteSettings runs, so the settings file is left as
        // it was.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() || !f.commit())
            throw ESettingsNotWritten(QStringLiteral("Impossibile salvare il certificato in %1: %2")
                                          .arg(QDir::toNativeSeparators(path), f.errorString()));
    }
    QList<std::pair<QString, QString>> values;
    for (const TProvisioningSetting &setting : FSettings)
        values.append({setting.key, setting.value});
    WriteSettings(values);
}
