#include "SettingsStore.h"

#include "TerminalError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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

// What tells one version of the file from another without reading it.
struct FileStamp
{
    QString path;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    std::chrono::nanoseconds modified{};

    bool operator==(const FileStamp &) const = default;
};

std::optional<FileStamp> stampOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{path, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                     static_cast<long long>(st.st_size),
                     std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)};
#else
    Q_UNUSED(path);
    return std::nullopt; // no file identity to compare: read the file every time
#endif
}

// File systems keep modification times coarsely (a timer tick on Linux, up to 2 s on FAT): a
// file changed within that span of being read could change again and keep time and size. Such
// a read is not reused.
constexpr std::chrono::seconds racyWindow{2};

bool oldEnough(const FileStamp &stamp)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return stamp.modified + racyWindow < now;
}

// The last file parsed and its stamp, shared by every thread that reads a setting.
struct ParsedFile
{
    std::mutex lock;
    std::optional<FileStamp> stamp;
    std::shared_ptr<const CSimpleIniA> ini;
    unsigned long long writes = 0; // this process's own writes: each one makes the parse stale
    unsigned long long writesWhenParsed = 0;
};

ParsedFile &parsedFile()
{
    static ParsedFile parsed;
    return parsed;
}

std::shared_ptr<const CSimpleIniA> currentSettings(const QString &path)
{
    ParsedFile &parsed = parsedFile();
    // Taken before the file is read: a change while reading gives a stamp that differs next time.
    const std::optional<FileStamp> stamp = stampOf(path);
    unsigned long long writes = 0;
    {
        const std::scoped_lock guard(parsed.lock);
        if (stamp && parsed.stamp == stamp && parsed.writesWhenParsed == parsed.writes)
            return parsed.ini;
        writes = parsed.writes;
    }

    auto ini = std::make_shared<CSimpleIniA>();
    load(*ini, path);
    if (stamp && oldEnough(*stamp)) {
        const std::scoped_lock guard(parsed.lock);
        parsed.stamp = stamp;
        parsed.ini = ini;
        parsed.writesWhenParsed = writes;
    }
    return ini;
}

} // namespace

QString SettingsFilePath()
{
    // Finding the documents folder reads the user's folder settings (on Linux
    // ~/.config/user-dirs.dirs), which would cost every request more than the settings file
    // itself: it is found once for each home the process runs under.
    static std::mutex lock;
    static QByteArray resolvedFor;
    static QString path;
    const QByteArray home = qgetenv("HOME") + '\0' + qgetenv("XDG_CONFIG_HOME") + '\0'
                            + (QStandardPaths::isTestModeEnabled() ? "test" : "");
    const std::scoped_lock guard(lock);
    if (path.isEmpty() || home != resolvedFor) {
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                   .filePath(QStringLiteral("dati.ini"));
        resolvedFor = home;
    }
    return path;
}

QString ReadSetting(const QString &key)
{
    const std::shared_ptr<const CSimpleIniA> ini = currentSettings(SettingsFilePath());
    return QString::fromUtf8(ini->GetValue(section, key.toUtf8().constData(), ""));
}

bool IsStorableSettingValue(const QString &value)
{
    return std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

void WriteSetting(const QString &key, const QString &value)
{
    if (!IsStorableSettingValue(value))
        throw ETerminalError(QStringLiteral("Impostazione \"%1\" non salvata: il valore contiene caratteri "
                                            "di controllo (a capo, tabulazione o simili)")
                                 .arg(key));
    const QString path = SettingsFilePath();
    CSimpleIniA ini;
    load(ini, path);
    ini.SetValue(section, key.toUtf8().constData(), value.toUtf8().constData());
    ini.SetSpaces(false); // the file holds key=value lines, with no blanks around "="
    std::string text;
    ini.Save(text);

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    const bool written = f.open(QIODevice::WriteOnly) && f.write(text.data(), qint64(text.size())) == qint64(text.size())
                         && f.commit();
    {
        // Even a failed write may have touched the file: the next read parses it afresh.
        ParsedFile &parsed = parsedFile();
        const std::scoped_lock guard(parsed.lock);
        ++parsed.writes;
    }
    if (!written)
        throw ETerminalError(QStringLiteral("Impossibile salvare le impostazioni in %1: %2")
                                 .arg(QDir::toNativeSeparators(path), f.errorString()));
}
