#include "SettingsStore.h"

#include "TerminalError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Keys and values are UTF-8 bytes converted by Qt; SimpleIni needs no converter of its own.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace {

constexpr char section[] = "CONFIG";

#ifdef Q_OS_WIN
constexpr QByteArrayView nativeLineEnd("\r\n");
#else
constexpr QByteArrayView nativeLineEnd("\n");
#endif

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Names compare as SimpleIni's CSimpleIniA compares them: ASCII letters whatever their case,
// every other byte as it is.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

// One line of the file, and what the reader takes it for.
struct Line
{
    enum Kind { Blank, Damaged, Comment, Section, Key, Other };

    QByteArrayView text;
    QByteArrayView end; // "\n", "\r\n", "\r", or nothing for a last line without one
    Kind kind = Other;
    QByteArrayView name;      // of a section or a key, without the blanks around it
    qsizetype valueBegin = 0; // a key's value within text, without the blanks around it
    qsizetype valueEnd = 0;
};

// Mirrors SimpleIni's own reading of a line, which it is given (see readableText), so that the
// writer changes exactly the lines the reader takes the key from.
Line classified(QByteArrayView text, QByteArrayView end)
{
    Line line;
    line.text = text;
    line.end = end;
    const bool clean = text.isValidUtf8()
                       && std::none_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x20 && c != '\t'; });
    const QByteArrayView content = trimmed(text);
    if (!clean) {
        line.kind = Line::Damaged;
    } else if (content.isEmpty()) {
        line.kind = Line::Blank;
    } else if (content.front() == ';' || content.front() == '#') {
        line.kind = Line::Comment;
    } else if (content.front() == '[') {
        const qsizetype close = content.indexOf(']');
        if (close >= 0) {
            line.kind = Line::Section;
            line.name = trimmed(content.sliced(1, close - 1));
        }
    } else if (const qsizetype equals = text.indexOf('='); equals >= 0 && !trimmed(text.first(equals)).isEmpty()) {
        line.kind = Line::Key;
        line.name = trimmed(text.first(equals));
        line.valueBegin = equals + 1;
        while (line.valueBegin < text.size() && isBlank(text[line.valueBegin]))
            ++line.valueBegin;
        line.valueEnd = text.size();
        while (line.valueEnd > line.valueBegin && isBlank(text[line.valueEnd - 1]))
            --line.valueEnd;
    }
    return line;
}

// The file's bytes cut into lines; views into bytes, which must outlive it.
struct SettingsText
{
    QByteArrayView signature; // a UTF-8 byte-order mark, kept by the writer
    std::vector<Line> lines;
    bool unreadable = false;

    explicit SettingsText(QByteArrayView bytes)
    {
        const bool wideText = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")
                              || bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            signature = bytes.first(3);
            bytes = bytes.sliced(3);
        }
        for (qsizetype begin = 0; begin < bytes.size();) {
            qsizetype stop = begin;
            while (stop < bytes.size() && bytes[stop] != '\n' && bytes[stop] != '\r')
                ++stop;
            qsizetype next = stop;
            if (next < bytes.size())
                next += bytes.sliced(next).startsWith("\r\n") ? 2 : 1;
            lines.push_back(classified(bytes.sliced(begin, stop - begin), bytes.sliced(stop, next - stop)));
            begin = next;
        }
        // Binary data, or text in another encoding, is told by not one line that reads as what a
        // settings file holds; one damaged line among good ones is not.
        bool holdsSomething = false;
        bool holdsSettings = false;
        for (const Line &line : lines) {
            holdsSomething |= line.kind != Line::Blank;
            holdsSettings |= line.kind == Line::Comment || line.kind == Line::Section || line.kind == Line::Key;
        }
        unreadable = wideText || (holdsSomething && !holdsSettings);
    }

    // For the lines the writer adds: the file's first line end, so a CRLF file stays CRLF.
    QByteArrayView lineEnd() const
    {
        const auto ended =
            std::find_if(lines.cbegin(), lines.cend(), [](const Line &line) { return !line.end.isEmpty(); });
        return ended == lines.cend() ? nativeLineEnd : ended->end;
    }

    // SimpleIni is given the section and key lines only: it stops at a NUL, and a "[" without
    // "]" would throw it onto the lines after.
    QByteArray readableText() const
    {
        QByteArray text;
        for (const Line &line : lines) {
            if (line.kind == Line::Section || line.kind == Line::Key) {
                text.append(line.text);
                text.append('\n');
            }
        }
        return text;
    }

    // The file with key set to value on every line the reader could take it from; every other
    // byte as it was.
    QByteArray withSetting(QByteArrayView key, QByteArrayView value) const
    {
        std::vector<size_t> occurrences;
        std::optional<size_t> lastOfFirstSection; // the first CONFIG section's last key, or its header
        bool inConfig = false;
        bool inFirstConfig = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line &line = lines[i];
            if (line.kind == Line::Section) {
                inConfig = sameName(line.name, section);
                inFirstConfig = inConfig && !lastOfFirstSection;
                if (inFirstConfig)
                    lastOfFirstSection = i;
            } else if (line.kind == Line::Key && inConfig) {
                if (inFirstConfig)
                    lastOfFirstSection = i;
                if (sameName(line.name, key))
                    occurrences.push_back(i);
            }
        }

        QByteArray added;
        added.append(key).append('=').append(value);
        QByteArray out;
        out.append(signature);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line &line = lines[i];
            if (std::find(occurrences.cbegin(), occurrences.cend(), i) != occurrences.cend())
                out.append(line.text.first(line.valueBegin)).append(value).append(line.text.sliced(line.valueEnd));
            else
                out.append(line.text);
            if (occurrences.empty() && lastOfFirstSection == i) {
                // The new line takes this one's end, so a last line without one stays so.
                out.append(line.end.isEmpty() ? lineEnd() : line.end).append(added);
            }
            out.append(line.end);
        }
        if (!lastOfFirstSection) {
            const QByteArrayView lastEnd = lines.empty() ? nativeLineEnd : lines.back().end;
            if (lastEnd.isEmpty())
                out.append(lineEnd());
            out.append('[').append(section).append(']').append(lastEnd.isEmpty() ? lineEnd() : lastEnd);
            out.append(added).append(lastEnd);
        }
        return out;
    }
};

// The file as the reader takes it.
struct Settings
{
    CSimpleIniA ini;
    bool unreadable = false;

    QString value(const char *key) const { return QString::fromUtf8(ini.GetValue(section, key, "")); }
};

// A missing file, or one that cannot be opened, holds no settings.
std::shared_ptr<const Settings> load(const QString &path)
{
    auto settings = std::make_shared<Settings>();
    settings->ini.SetUnicode(true);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return settings;
    const QByteArray bytes = f.readAll();
    const SettingsText text(bytes);
    settings->unreadable = text.unreadable;
    if (!text.unreadable) {
        const QByteArray readable = text.readableText();
        settings->ini.LoadData(readable.constData(), size_t(readable.size()));
    }
    return settings;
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
    std::shared_ptr<const Settings> settings;
    unsigned long long writes = 0; // this process's own writes: each one makes the parse stale
    unsigned long long writesWhenParsed = 0;
};

ParsedFile &parsedFile()
{
    static ParsedFile parsed;
    return parsed;
}

std::shared_ptr<const Settings> currentSettings(const QString &path)
{
    ParsedFile &parsed = parsedFile();
    // Taken before the file is read: a change while reading gives a stamp that differs next time.
    const std::optional<FileStamp> stamp = stampOf(path);
    unsigned long long writes = 0;
    {
        const std::scoped_lock guard(parsed.lock);
        if (stamp && parsed.stamp == stamp && parsed.writesWhenParsed == parsed.writes)
            return parsed.settings;
        writes = parsed.writes;
    }

    std::shared_ptr<const Settings> settings = load(path);
    if (stamp && oldEnough(*stamp)) {
        const std::scoped_lock guard(parsed.lock);
        parsed.stamp = stamp;
        parsed.settings = settings;
        parsed.writesWhenParsed = writes;
    }
    return settings;
}

// Qt takes the documents folder under HOME, and without HOME under "/" ("//Documents").
QString documentsFolder()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsEmpty("HOME")) {
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(size_t(size > 0 ? size : 16384));
        passwd account{};
        passwd *found = nullptr;
        if (::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
            && *found->pw_dir)
            return QDir(QFile::decodeName(found->pw_dir)).filePath(QStringLiteral("Documents"));
    }
#endif
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Where a file that cannot be read is kept when a write replaces it.
QString asidePath(const QString &path)
{
    const QString first = path + QStringLiteral(".illeggibile");
    QString aside = first;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = first + u'.' + QString::number(n);
    return aside;
}

[[noreturn]] void throwNotWritten(const QString &path, const QString &reason)
{
    throw ESettingsNotWritten(
        QStringLiteral("Impossibile salvare le impostazioni in %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

// Puts bytes in place of the file in one step. With keepAside, the file there is first renamed
// to asidePath, only once the new text is written, so that a write that cannot happen leaves it
// where it was; until the commit a reader finds no file, which reads as the unreadable one did.
void replaceFile(const QString &path, const QByteArray &bytes, bool keepAside)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path); // opened while the old file is in place: the new one takes its permissions
    // Flushed here, not left to commit: Qt's commit takes a buffer that could not be written
    // (a full disk, a size limit) for a success and would put half a file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        throwNotWritten(path, f.errorString());
    QString aside;
    if (keepAside) {
        aside = asidePath(path);
        QFile old(path);
        if (!old.rename(aside))
            throwNotWritten(path, old.errorString());
    }
    if (!f.commit()) {
        if (!aside.isEmpty())
            QFile::rename(aside, path); // nothing replaced it
        throwNotWritten(path, f.errorString());
    }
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
        path = QDir(documentsFolder()).filePath(QStringLiteral("dati.ini"));
        resolvedFor = home;
    }
    return path;
}

QString ReadSetting(const QString &key)
{
    return currentSettings(SettingsFilePath())->value(key.toUtf8().constData());
}

QString ReadSettingAsLastLooked(const QString &key)
{
    const QString path = SettingsFilePath();
    {
        ParsedFile &parsed = parsedFile();
        const std::scoped_lock guard(parsed.lock);
        if (parsed.settings && parsed.stamp && parsed.stamp->path == path && parsed.writesWhenParsed == parsed.writes)
            return parsed.settings->value(key.toUtf8().constData());
    }
    return ReadSetting(key);
}

QStringList ReadSettings(std::initializer_list<const char *> keys)
{
    const std::shared_ptr<const Settings> settings = currentSettings(SettingsFilePath());
    QStringList values;
    values.reserve(qsizetype(keys.size()));
    for (const char *key : keys)
        values.append(settings->value(key));
    return values;
}

QString SettingsFileProblem()
{
    const QString path = SettingsFilePath();
    if (!currentSettings(path)->unreadable)
        return QString();
    return QStringLiteral("Il file delle impostazioni %1 non è leggibile (danneggiato o non salvato come testo "
                          "UTF-8). Le impostazioni salvate ora lo sostituiranno; il file attuale resta in %2")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(asidePath(path)));
}

bool IsStorableSettingValue(const QString &value)
{
    return std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

void WriteSetting(const QString &key, const QString &value)
{
    WriteSettings({{key, value}});
}

void WriteSettings(const QList<std::pair<QString, QString>> &values)
{
    for (const auto &[key, value] : values) {
        if (!IsStorableSettingValue(value))
            throw ETerminalError(QStringLiteral("Impostazione \"%1\" non salvata: il valore contiene caratteri "
                                                "di controllo (a capo, tabulazione o simili)")
                                     .arg(key));
    }
    const QString path = SettingsFilePath();
    // Each write rewrites the file from what it read: two at once would lose one's key.
    static std::mutex writing;
    const std::scoped_lock writingGuard(writing);

    QByteArray before;
    QFile current(path);
    if (current.exists()) {
        // What cannot be read cannot be kept: writing without it would lose every other setting.
        if (!current.open(QIODevice::ReadOnly))
            throwNotWritten(path, current.errorString());
        before = current.readAll();
        if (current.error() != QFileDevice::NoError)
            throwNotWritten(path, current.errorString());
        current.close();
    }
    // A file that cannot be read gives way to one holding these keys alone; it is kept aside.
    const bool unreadable = SettingsText(before).unreadable;
    QByteArray after = unreadable ? QByteArray() : before;
    for (const auto &[key, value] : values) {
        QByteArray next = SettingsText(after).withSetting(key.toUtf8(), value.toUtf8());
        after = std::move(next);
    }
    if (after == before)
        return;

    const auto staleParse = qScopeGuard([] {
        // Even a failed write may have touched the file: the next read parses it afresh.
        ParsedFile &parsed = parsedFile();
        const std::scoped_lock guard(parsed.lock);
        ++parsed.writes;
    });
    replaceFile(path, after, unreadable);
}
