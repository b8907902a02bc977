#include "SettingsStore.h"

#include "TerminalError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

// Keys and values are UTF-8 bytes converted by Qt; SimpleIni needs no converter of its own.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace {

constexpr char section[] = "CONFIG";

// Loads the file into ini; a missing or unreadable file leaves it empty.
void load(CSimpleIniA &ini, const QString &path)
{
    ini.SetUnicode(true);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = f.readAll();
    ini.LoadData(data.constData(), size_t(data.size()));
}

} // namespace

QString SettingsFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("dati.ini"));
}

QString ReadSetting(const QString &key)
{
    CSimpleIniA ini;
    load(ini, SettingsFilePath());
    return QString::fromUtf8(ini.GetValue(section, key.toUtf8().constData(), ""));
}

void WriteSetting(const QString &key, const QString &value)
{
    const QString path = SettingsFilePath();
    CSimpleIniA ini;
    load(ini, path);
    ini.SetValue(section, key.toUtf8().constData(), value.toUtf8().constData());
    ini.SetSpaces(false); // the file holds key=value lines, with no blanks around "="
    std::string text;
    ini.Save(text);

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qint64(text.size())) != qint64(text.size())
        || !f.commit())
        throw ETerminalError(QStringLiteral("Impossibile salvare le impostazioni in %1: %2")
                                 .arg(QDir::toNativeSeparators(path), f.errorString()));
}
