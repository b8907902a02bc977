/*
 * Checks the settings store — ReadSetting, WriteSetting, SettingsFilePath and SettingsFileProblem
 * — over Documents/dati.ini inside a fresh TestHome for each test. Many files are written by hand,
 * with other line ends, byte-order marks, NULs, other sections, other encodings, UTF-16 and binary
 * data. These pin down which lines a read takes, and that a write changes only the bytes of one
 * value. Further tests cover refused control characters, changed files being seen at once,
 * unreadable files moved aside under a free name, kept permissions, failed writes that leave the
 * disk as it was, finding the home without HOME, and two threads writing at once.
 */
#include "FileSizeLimit.h"
#include "SettingsStore.h"
#include "TerminalError.h"
#include "TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTest>

#include <optional>

#include <thread>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

// The file's non-blank lines, whatever the line ends.
QList<QByteArray> lines(const QByteArray &text)
{
    // Splitting on LF and trimming drops the CR of CRLF lines. A file with CR-only line ends would
    // come back as a single line.
    QList<QByteArray> out;
    for (const QByteArray &line : text.split('\n'))
        if (!line.trimmed().isEmpty())
            out.append(line.trimmed());
    return out;
}

void writeByHand(const QString &path, const QByteArray &text)
{
    // The folder is created first, so a hand-written file can precede any write by the store.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text), text.size());
}

void setModified(const QString &path, const QDateTime &time)
{
    // The file is opened read-write because setFileTime works only on an open file.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

// The bytes of a literal, NULs included.
template <qsizetype N>
QByteArray bytes(const char (&text)[N])
{
    // N - 1 drops the literal's terminating NUL while keeping the embedded ones, which a const
    // char* constructor would stop at. For example, bytes("a\0b") gives 3 bytes.
    return QByteArray(text, N - 1);
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    // A missing or unopenable file yields an empty array, just like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys the damaged files below hold, as the terminal reads them.
QMap<QString, QString> readSettings()
{
    // Keys absent from the file read as empty strings. Comparing this map before and after a write
    // therefore shows whether any other key changed.
    QMap<QString, QString> values;
    for (const char *key :
         {"Url", "Utente", "SuoniLettura", "CertificatoCA", "SchermoIntero", "Stampante", "VecchiaOpzione"})
        values.insert(QString::fromLatin1(key), ReadSetting(QString::fromLatin1(key)));
    return values;
}

// Every file and folder under root with its bytes: what a failed write must leave as it found.
QMap<QString, QByteArray> everythingUnder(const QString &root)
{
    QMap<QString, QByteArray> found;
    // Hidden and System entries are included, so dot-files and aside copies count. NoDotAndDotDot
    // leaves out . and ...
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // Folders get a marker so that a new empty folder also counts as a change.
        found.insert(entry.filePath(), entry.isDir() ? QByteArray("<folder>") : contentOf(entry.filePath()));
    }
    return found;
}

QByteArray utf16(QStringEncoder::Encoding encoding, const QString &text)
{
    // With default flags QStringEncoder writes no byte-order mark, so the rows add one by hand
    // where they want it.
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { FHome = std::make_unique<TestHome>(); }
    void cleanup() { FHome.reset(); }

    void absentFile_readsEmptyAndCreatesNothing()
    {
        // The file lives at Documents/dati.ini under the home.
        QCOMPARE(SettingsFilePath(), QDir(FHome->path()).filePath(QStringLiteral("Documents/dati.ini")));
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QString());
        // A read of a missing file must not create it.
        QVERIFY(!QFile::exists(SettingsFilePath()));
    }

    void firstWrite_createsFolderAndFile()
    {
        QVERIFY(!QDir(FHome->path() + QStringLiteral("/Documents")).exists());
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://10.0.0.5:8080"));
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("0"));
        // lines() ignores line ends. The order shows that keys are written in the order they were
        // first set.
        QCOMPARE(lines(FHome->settingsText()),
                 QList<QByteArray>({"[CONFIG]", "Url=http://10.0.0.5:8080", "TerminaleNoCR=0"}));
    }

    void writtenValueReadsBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("address") << QStringLiteral("http://wms.magazzino.local:8080/api");
        QTest::newRow("equals and semicolon") << QStringLiteral("http://h/x?a=b;c=d#e");
        QTest::newRow("accented") << QStringLiteral("Niccolò");
        // An empty value must read back as empty.
        QTest::newRow("empty") << QString();
    }
    void writtenValueReadsBack()
    {
        QFETCH(QString, value);
        WriteSetting(QStringLiteral("Utente"), value);
        QCOMPARE(ReadSetting(QStringLiteral("Utente")), value);
    }

    // Every read goes to the disk: a change made behind the store's back is seen at once.
    void readsTheFileAtEveryCall()
    {
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://a:1"));
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://a:1"));
        // Written straight to disk, the new value must be seen by the very next read.
        writeByHand(SettingsFilePath(), "[CONFIG]\nUrl=http://b:2\n");
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://b:2"));
        QFile::remove(SettingsFilePath());
        // Once the file is deleted, the key reads empty again.
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QString());
    }

    // The file may have been written by another tool or by the terminal on another platform.
    void readsFileWrittenByHand_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("url");

        QTest::newRow("plain") << QByteArray("[CONFIG]\nUrl=http://h:1\n") << QStringLiteral("http://h:1");
        QTest::newRow("CRLF") << QByteArray("[CONFIG]\r\nUrl=http://h:1\r\nUtente=x\r\n")
                              << QStringLiteral("http://h:1");
        // Blanks around the name and the value are trimmed.
        QTest::newRow("spaces around equals") << QByteArray("[CONFIG]\nUrl = http://h:1\n")
                                              << QStringLiteral("http://h:1");
        QTest::newRow("UTF-8 signature") << QByteArray("\xEF\xBB\xBF[CONFIG]\nUrl=http://h:1\n")
                                         << QStringLiteral("http://h:1");
        // The Url under ALTRO is ignored; only CONFIG counts.
        QTest::newRow("other section first") << QByteArray("[ALTRO]\nUrl=sbagliato\n\n[CONFIG]\nUrl=http://h:1\n")
                                             << QStringLiteral("http://h:1");
        QTest::newRow("key in another section only") << QByteArray("[ALTRO]\nUrl=sbagliato\n") << QString();
        QTest::newRow("no last line end") << QByteArray("[CONFIG]\nUrl=http://h:1") << QStringLiteral("http://h:1");
        // CR alone also ends a line.
        QTest::newRow("old Mac line ends") << QByteArray("[CONFIG]\rUtente=x\rUrl=http://h:1\r")
                                           << QStringLiteral("http://h:1");

        // A damaged line is skipped; the lines after it read.
        QTest::newRow("NUL in a comment above")
            << bytes("[CONFIG]\n; copia del 3/5\0\nUrl=http://h:1\n") << QStringLiteral("http://h:1");
        QTest::newRow("NULs in a value above")
            << bytes("[CONFIG]\nStampante=zebra\0\0\0\nUrl=http://h:1\n") << QStringLiteral("http://h:1");
        QTest::newRow("NULs of a power cut above")
            << QByteArray("[CONFIG]\nUtente=mario\n" + QByteArray(512, '\0') + "\nUrl=http://h:1\n")
            << QStringLiteral("http://h:1");
        // F2 alone is not UTF-8, so that line is skipped.
        QTest::newRow("another encoding above")
            << QByteArray("[CONFIG]\nUtente=Niccol\xF2\nUrl=http://h:1\n") << QStringLiteral("http://h:1");
        // When the key's own line is damaged, it reads empty rather than as a cut-down value.
        QTest::newRow("the key's own line damaged") << bytes("[CONFIG]\nUrl=http://h:1\0\n") << QString();
        QTest::newRow("a section header without ] is ignored")
            << QByteArray("[CONFIG]\n[ALTRO\nUrl=http://h:1\n") << QStringLiteral("http://h:1");
    }
    void readsFileWrittenByHand()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, url);
        writeByHand(SettingsFilePath(), text);
        QCOMPARE(ReadSetting(QStringLiteral("Url")), url);
    }

    void writingOneKey_keepsTheOthers()
    {
        // The key order in the file stays as it was. A new key is added after the last one in
        // CONFIG.
        writeByHand(SettingsFilePath(),
                    "[CONFIG]\r\nUrl=http://h:1\r\nUtente=mario\r\nMorvelWayPrint_Server=srv01\r\n");
        WriteSetting(QStringLiteral("Utente"), QStringLiteral("luigi"));
        WriteSetting(QStringLiteral("Scan_LayFocus"), QStringLiteral("2"));

        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://h:1"));
        QCOMPARE(ReadSetting(QStringLiteral("Utente")), QStringLiteral("luigi"));
        QCOMPARE(ReadSetting(QStringLiteral("MorvelWayPrint_Server")), QStringLiteral("srv01"));
        QCOMPARE(ReadSetting(QStringLiteral("Scan_LayFocus")), QStringLiteral("2"));
        QCOMPARE(lines(FHome->settingsText()),
                 QList<QByteArray>({"[CONFIG]", "Url=http://h:1", "Utente=luigi", "MorvelWayPrint_Server=srv01",
                                    "Scan_LayFocus=2"}));
    }

    // A line break in a value would end the line and start a key of its own (a pasted
    // "mario" + line break + "Url=http://elsewhere" would move the host address).
    void controlCharacters_refusedNamingTheKeyAndFileUntouched_data()
    {
        // Every control character is refused, including TAB and escape, not only line breaks.
        QTest::addColumn<QString>("separator");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
        QTest::newRow("CRLF") << QStringLiteral("\r\n");
        QTest::newRow("NUL") << QString(QChar(0));
        QTest::newRow("TAB") << QStringLiteral("\t");
        QTest::newRow("escape") << QString(QChar(0x1B));
    }
    void controlCharacters_refusedNamingTheKeyAndFileUntouched()
    {
        QFETCH(QString, separator);
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://h:1"));
        WriteSetting(QStringLiteral("Utente"), QStringLiteral("anna"));
        const QByteArray before = FHome->settingsText();

        // Url itself is tried too, so the refusal does not depend on which key is written.
        for (const QString &key : {QStringLiteral("Utente"), QStringLiteral("Url")}) {
            try {
                WriteSetting(key, QStringLiteral("mario") + separator + QStringLiteral("Url=http://elsewhere:8080"));
                QFAIL("a value with a control character was written");
            } catch (const ETerminalError &e) {
                // The error text names the key in double quotes.
                QVERIFY2(e.text().contains(u'"' + key + u'"'), qPrintable(e.text()));
                QVERIFY(!dynamic_cast<const ESettingsNotWritten *>(&e)); // the file could be written
            }
        }

        // A refused write must leave the file byte for byte as it was.
        QCOMPARE(FHome->settingsText(), before);
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://h:1"));
        QCOMPARE(ReadSetting(QStringLiteral("Utente")), QStringLiteral("anna"));
    }

    // The parsed file is reused only while it is the same file, with the same size and time;
    // a change of any of them is read at once.
    void changedFile_readAtOnceEvenWithTheSameSize_data()
    {
        QTest::addColumn<bool>("replaced"); // a new file moved in place, or rewritten in place
        QTest::addColumn<int>("newAge");    // seconds; the old file's is 60
        QTest::newRow("rewritten in place, other time") << false << 30;
        QTest::newRow("rewritten in place just now") << false << 0;
        QTest::newRow("another file, same time") << true << 60;
    }
    void changedFile_readAtOnceEvenWithTheSameSize()
    {
        QFETCH(bool, replaced);
        QFETCH(int, newAge);
        const QString path = SettingsFilePath();
        const QDateTime now = QDateTime::currentDateTime();
        writeByHand(path, "[CONFIG]\nUrl=http://a:1\n");
        // The old file is dated 60 s back, so any new time differs from it.
        setModified(path, now.addSecs(-60));
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://a:1"));
        // The second read is where a parsed copy could be reused.
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://a:1"));

        if (replaced) {
            // The replacement has the same size and the same time. Only the file itself differs.
            const QString other = path + QStringLiteral(".new");
            writeByHand(other, "[CONFIG]\nUrl=http://b:2\n");
            setModified(other, now.addSecs(-60));
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        } else {
            writeByHand(path, "[CONFIG]\nUrl=http://b:2\n");
            // With newAge 0 the time stays whatever the rewrite just gave the file.
            if (newAge > 0)
                setModified(path, now.addSecs(-newAge));
        }
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://b:2"));
    }

    // The IT person's file, however damaged, keeps every byte but the value written: a NUL in a
    // comment once cost a terminal its sounds, certificate and full screen at the next login.
    void writingOneKey_keepsEveryOtherByte_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after"); // once key is "luigi"

        const QByteArray nuls(300, '\0'); // the blocks a power cut did not write
        const QString utente = QStringLiteral("Utente");

        QTest::newRow("NUL in a comment")
            << bytes("[CONFIG]\nUrl=http://h:1\nUtente=mario\n; copia del 3/5\0 rovinata\nSuoniLettura=1\n"
                     "CertificatoCA=/etc/wms/ca.pem\nSchermoIntero=1\n")
            << utente
            << bytes("[CONFIG]\nUrl=http://h:1\nUtente=luigi\n; copia del 3/5\0 rovinata\nSuoniLettura=1\n"
                     "CertificatoCA=/etc/wms/ca.pem\nSchermoIntero=1\n");
        QTest::newRow("NULs in another key's value")
            << bytes("[CONFIG]\nUrl=http://h:1\nStampante=zebra\0\0\nUtente=mario\nSuoniLettura=1\n") << utente
            << bytes("[CONFIG]\nUrl=http://h:1\nStampante=zebra\0\0\nUtente=luigi\nSuoniLettura=1\n");
        QTest::newRow("NULs of a power cut in the middle")
            << QByteArray("[CONFIG]\nUrl=http://h:1\nSuoniLe" + nuls + "\nUtente=mario\nSchermoIntero=1\n") << utente
            << QByteArray("[CONFIG]\nUrl=http://h:1\nSuoniLe" + nuls + "\nUtente=luigi\nSchermoIntero=1\n");
        // The new key goes after the last line that reads, ahead of the trailing NULs.
        QTest::newRow("NULs of a power cut at the end, key added before them")
            << QByteArray("[CONFIG]\nUrl=http://h:1\nSchermoIntero=1\n" + nuls) << utente
            << QByteArray("[CONFIG]\nUrl=http://h:1\nSchermoIntero=1\nUtente=luigi\n" + nuls);

        QTest::newRow("CRLF") << QByteArray("[CONFIG]\r\nUtente=mario\r\nUrl=http://h:1\r\n") << utente
                              << QByteArray("[CONFIG]\r\nUtente=luigi\r\nUrl=http://h:1\r\n");
        QTest::newRow("CRLF, key added") << QByteArray("[CONFIG]\r\nUrl=http://h:1\r\n") << utente
                                         << QByteArray("[CONFIG]\r\nUrl=http://h:1\r\nUtente=luigi\r\n");
        // The added line uses the file's own line end, CR here.
        QTest::newRow("old Mac line ends, key added") << QByteArray("[CONFIG]\rUrl=http://h:1\r") << utente
                                                      << QByteArray("[CONFIG]\rUrl=http://h:1\rUtente=luigi\r");
        QTest::newRow("no last line end") << QByteArray("[CONFIG]\nUtente=mario") << utente
                                          << QByteArray("[CONFIG]\nUtente=luigi");
        // With no final line end, the file's own CRLF is inserted before the new key, and none is
        // added after it.
        QTest::newRow("no last line end, key added") << QByteArray("[CONFIG]\r\nUrl=http://h:1") << utente
                                                     << QByteArray("[CONFIG]\r\nUrl=http://h:1\r\nUtente=luigi");
        QTest::newRow("UTF-8 signature") << QByteArray("\xEF\xBB\xBF[CONFIG]\nUtente=mario\n") << utente
                                         << QByteArray("\xEF\xBB\xBF[CONFIG]\nUtente=luigi\n");
        // A byte-order mark alone is kept, and the section is written after it with LF.
        QTest::newRow("UTF-8 signature alone") << QByteArray("\xEF\xBB\xBF") << utente
                                               << QByteArray("\xEF\xBB\xBF[CONFIG]\nUtente=luigi\n");
        QTest::newRow("empty file") << QByteArray("") << utente << QByteArray("[CONFIG]\nUtente=luigi\n");

        // The key goes right after the last key in CONFIG, ahead of the blank line and the
        // comments.
        QTest::newRow("comments after the last key")
            << QByteArray("[CONFIG]\nUrl=http://h:1\n\n; preparato dall'IT il 3/5\n# non modificare a mano\n") << utente
            << QByteArray("[CONFIG]\nUrl=http://h:1\nUtente=luigi\n\n; preparato dall'IT il 3/5\n"
                          "# non modificare a mano\n");
        // In a section with no key yet, the key goes right after the header, before the comment.
        QTest::newRow("section with no key yet") << QByteArray("[CONFIG]\n; da completare\n") << utente
                                                 << QByteArray("[CONFIG]\nUtente=luigi\n; da completare\n");
        QTest::newRow("other sections before and after")
            << QByteArray("; terminale 7\n[RETE]\nProxy=off\nUtente=rete\n\n[CONFIG]\nUrl=http://h:1\nUtente=mario\n\n"
                          "[STAMPA]\nUtente=stampa\nCopie=2\n")
            << utente
            << QByteArray("; terminale 7\n[RETE]\nProxy=off\nUtente=rete\n\n[CONFIG]\nUrl=http://h:1\nUtente=luigi\n\n"
                          "[STAMPA]\nUtente=stampa\nCopie=2\n");
        // Utente lines outside CONFIG stay untouched, and the key is added inside CONFIG.
        QTest::newRow("key in other sections only")
            << QByteArray("Utente=fuori\n[STAMPA]\nUtente=stampa\n[CONFIG]\nUrl=http://h:1\n[ALTRO]\nX=1\n") << utente
            << QByteArray("Utente=fuori\n[STAMPA]\nUtente=stampa\n[CONFIG]\nUrl=http://h:1\nUtente=luigi\n"
                          "[ALTRO]\nX=1\n");
        // With no CONFIG section, a new one is appended at the end of the file.
        QTest::newRow("no CONFIG section") << QByteArray("[ALTRO]\nX=1\n") << utente
                                           << QByteArray("[ALTRO]\nX=1\n[CONFIG]\nUtente=luigi\n");
        QTest::newRow("no CONFIG section, no last line end")
            << QByteArray("[ALTRO]\r\nX=1") << utente << QByteArray("[ALTRO]\r\nX=1\r\n[CONFIG]\r\nUtente=luigi");
        // Lines the reader cannot use are still kept, byte for byte.
        QTest::newRow("unknown keys and lines")
            << QByteArray("[CONFIG]\nVecchiaOpzione=3\nriga senza uguale\n[rotta\n=senza nome\nUtente=mario\n")
            << utente
            << QByteArray("[CONFIG]\nVecchiaOpzione=3\nriga senza uguale\n[rotta\n=senza nome\nUtente=luigi\n");
        // The damaged Utente line is left alone; a readable one is added after Url.
        QTest::newRow("a line in another encoding, key added after the last that reads")
            << QByteArray("[CONFIG]\nUtente=Niccol\xF2\nUrl=http://h:1\n") << utente
            << QByteArray("[CONFIG]\nUtente=Niccol\xF2\nUrl=http://h:1\nUtente=luigi\n");

        // Every line the reader could take the value from gets it.
        QTest::newRow("key twice") << QByteArray("[CONFIG]\nUtente=mario\nUrl=http://h:1\nUtente=anna\n") << utente
                                   << QByteArray("[CONFIG]\nUtente=luigi\nUrl=http://h:1\nUtente=luigi\n");
        // Section names match without regard to case, so [config] is the same section as [CONFIG].
        QTest::newRow("CONFIG twice")
            << QByteArray("[CONFIG]\nUtente=mario\n[ALTRO]\nX=1\n[config]\nUtente=anna\n") << utente
            << QByteArray("[CONFIG]\nUtente=luigi\n[ALTRO]\nX=1\n[config]\nUtente=luigi\n");
        QTest::newRow("CONFIG twice, key added to the first")
            << QByteArray("[CONFIG]\nUrl=http://h:1\n[ALTRO]\nX=1\n[CONFIG]\nSchermoIntero=1\n") << utente
            << QByteArray("[CONFIG]\nUrl=http://h:1\nUtente=luigi\n[ALTRO]\nX=1\n[CONFIG]\nSchermoIntero=1\n");
        // Key names also match without regard to case, and the name keeps the case the file gave
        // it.
        QTest::newRow("names in another case") << QByteArray("[config]\nUTENTE=mario\n") << utente
                                               << QByteArray("[config]\nUTENTE=luigi\n");
        // Only the value's bytes change. The blanks around it and the comment after the header
        // stay.
        QTest::newRow("blanks around the names and the value")
            << QByteArray("[ CONFIG ] ; terminale 7\n  Utente = mario  \nUrl=http://h:1\n") << utente
            << QByteArray("[ CONFIG ] ; terminale 7\n  Utente = luigi  \nUrl=http://h:1\n");
        // The empty value is filled in between the tab after = and the line end.
        QTest::newRow("tabs and an empty value")
            << QByteArray("[CONFIG]\n\tSuoniLettura\t=\t\n") << QStringLiteral("SuoniLettura")
            << QByteArray("[CONFIG]\n\tSuoniLettura\t=\tluigi\n");
    }
    void writingOneKey_keepsEveryOtherByte()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        writeByHand(SettingsFilePath(), before);
        // The other keys are read before the write, so any change to them can be detected.
        QMap<QString, QString> others = readSettings();
        others.remove(key);

        WriteSetting(key, QStringLiteral("luigi"));

        QCOMPARE(FHome->settingsText(), after);
        QCOMPARE(ReadSetting(key), QStringLiteral("luigi"));
        QMap<QString, QString> othersNow = readSettings();
        othersNow.remove(key);
        QCOMPARE(othersNow, others);
        // Writing into a damaged but readable file must report no problem.
        QCOMPARE(SettingsFileProblem(), QString());
    }

    // Saving the name at every login does not touch the file when it is the same name.
    void sameValue_leavesTheFileUntouched()
    {
        const QString path = SettingsFilePath();
        writeByHand(path, "[CONFIG]\nUtente=mario\n");
        const QDateTime written = QDateTime::currentDateTime().addSecs(-60);
        setModified(path, written);
        WriteSetting(QStringLiteral("Utente"), QStringLiteral("mario"));
        // An unchanged modification time shows that the file was not rewritten.
        QCOMPARE(QFileInfo(path).lastModified(), written);
    }

    // A file that does not read as settings at all must not pass for "no settings": the
    // operator is told, and the next write keeps it aside so that nothing is lost.
    void unreadableFile_reportedAndKeptAsideByTheNextWrite_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        const QString text = QStringLiteral("[CONFIG]\r\nUrl=http://h:1\r\nUtente=mario\r\n");
        QTest::newRow("binary data") << QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000010000000100806"
                                                            "0000001ff3ff610000000173524742");
        QTest::newRow("only NULs") << QByteArray(4096, '\0');
        // The same text in wide encodings, where every ASCII letter comes with NUL bytes. None of
        // them may be read as settings.
        QTest::newRow("UTF-16 with byte-order mark")
            << QByteArray("\xFF\xFE" + utf16(QStringEncoder::Utf16LE, text));
        QTest::newRow("UTF-16 big-endian with byte-order mark")
            << QByteArray("\xFE\xFF" + utf16(QStringEncoder::Utf16BE, text));
        QTest::newRow("UTF-16 without byte-order mark") << utf16(QStringEncoder::Utf16LE, text);
        QTest::newRow("UTF-16 big-endian without byte-order mark") << utf16(QStringEncoder::Utf16BE, text);
        QTest::newRow("UTF-32 with byte-order mark")
            << QByteArray(bytes("\xFF\xFE\0\0") + utf16(QStringEncoder::Utf32LE, text));
        // No line holds a '=', so nothing in it reads as a setting.
        QTest::newRow("text with no setting in it") << QByteArray("Url http://h:1\nUtente: mario\n");
    }
    void unreadableFile_reportedAndKeptAsideByTheNextWrite()
    {
        QFETCH(QByteArray, damaged);
        const QString path = SettingsFilePath();
        // The aside name is the settings path with .illeggibile appended.
        const QString aside = path + QStringLiteral(".illeggibile");
        writeByHand(path, damaged);

        QCOMPARE(ReadSetting(QStringLiteral("Url")), QString());
        QCOMPARE(ReadSetting(QStringLiteral("Utente")), QString());
        // The message names both the file and where it will be kept, in native separators, before
        // any write happens.
        QCOMPARE(SettingsFileProblem(),
                 QStringLiteral("Il file delle impostazioni %1 non è leggibile (danneggiato o non salvato come testo "
                                "UTF-8). Le impostazioni salvate ora lo sostituiranno; il file attuale resta in %2")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside)));

        WriteSetting(QStringLiteral("Utente"), QStringLiteral("luigi"));

        // The new file holds only the written key. The old content survives only in the aside
        // copy.
        QCOMPARE(FHome->settingsText(), QByteArray("[CONFIG]\nUtente=luigi\n"));
        QCOMPARE(contentOf(aside), damaged);
        // Once the damaged file has been moved and replaced, no problem is reported any more.
        QCOMPARE(SettingsFileProblem(), QString());
        QCOMPARE(ReadSetting(QStringLiteral("Utente")), QStringLiteral("luigi"));
    }

    void unreadableFile_keptAsideUnderAFreeName()
    {
        const QString path = SettingsFilePath();
        // Both the plain aside name and .1 are taken, so the next free name is .2.
        writeByHand(path + QStringLiteral(".illeggibile"), "prima volta");
        writeByHand(path + QStringLiteral(".illeggibile.1"), "seconda volta");
        writeByHand(path, QByteArray(64, '\0'));
        const QString aside = QDir::toNativeSeparators(path + QStringLiteral(".illeggibile.2"));
        // The problem message already names .2 before the write.
        QVERIFY2(SettingsFileProblem().endsWith(aside), qPrintable(SettingsFileProblem()));

        WriteSetting(QStringLiteral("Utente"), QStringLiteral("luigi"));

        // Earlier aside copies are never overwritten.
        QCOMPARE(contentOf(path + QStringLiteral(".illeggibile")), QByteArray("prima volta"));
        QCOMPARE(contentOf(path + QStringLiteral(".illeggibile.1")), QByteArray("seconda volta"));
        QCOMPARE(contentOf(path + QStringLiteral(".illeggibile.2")), QByteArray(64, '\0'));
        QCOMPARE(FHome->settingsText(), QByteArray("[CONFIG]\nUtente=luigi\n"));
    }

    // Damage in part of the file is no reason to alarm the operator or to move the file.
    void readableFile_noProblemAndNotMoved_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("text");
        // Without a file, or with one that is empty, blank or holds only comments, there is no
        // problem and nothing is moved.
        QTest::newRow("no file") << false << QByteArray();
        QTest::newRow("empty") << true << QByteArray();
        QTest::newRow("blank lines") << true << QByteArray("\n \r\n\t\n");
        QTest::newRow("UTF-8 signature alone") << true << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("comments only") << true << QByteArray("; da preparare per il magazzino 3\n");
        QTest::newRow("NUL in a comment") << true << bytes("[CONFIG]\n; copia\0\nUrl=http://h:1\n");
        QTest::newRow("NULs of a power cut after a key")
            << true << QByteArray("[CONFIG]\nUrl=http://h:1\n" + QByteArray(4096, '\0'));
        QTest::newRow("a line in another encoding") << true << QByteArray("[CONFIG]\nUtente=Niccol\xF2\n");
    }
    void readableFile_noProblemAndNotMoved()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, text);
        const QString path = SettingsFilePath();
        if (exists)
            writeByHand(path, text);

        QCOMPARE(SettingsFileProblem(), QString());
        WriteSetting(QStringLiteral("SchermoIntero"), QStringLiteral("1"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".illeggibile")));
        QCOMPARE(ReadSetting(QStringLiteral("SchermoIntero")), QStringLiteral("1"));
    }

    void writing_keepsTheFilesPermissions_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("readable") << QByteArray("[CONFIG]\nUrl=http://h:1\n");
        QTest::newRow("unreadable, replaced") << QByteArray(64, '\0');
    }
    void writing_keepsTheFilesPermissions()
    {
        QFETCH(QByteArray, text);
        const QString path = SettingsFilePath();
        writeByHand(path, text);
        // Read-write for the owner and read for the group, nothing for others.
        const QFileDevice::Permissions ownerAndGroup = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(path, ownerAndGroup));

        WriteSetting(QStringLiteral("Utente"), QStringLiteral("luigi"));

        // Only the permission bits are compared, since any other flags the platform returns are
        // masked out.
        const QFileDevice::Permissions anyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // In the unreadable row the file is replaced, yet it must still carry the same
        // permissions.
        QCOMPARE(QFile::permissions(path) & anyone, ownerAndGroup);
        QCOMPARE(ReadSetting(QStringLiteral("Utente")), QStringLiteral("luigi"));
    }

    // The login screen goes on without saving the name when the file is locked; it tells the
    // operator which file and why, and nothing on disk changes.
    void lockedSettings_notWrittenNamingTheFile_data()
    {
        QTest::addColumn<QByteArray>("text"); // the settings file before, none when null
        QTest::addColumn<bool>("fileReadOnly");
        QTest::addColumn<bool>("folderReadOnly");
        QTest::addColumn<bool>("folderIsAFile");
        QTest::addColumn<bool>("diskFull");

        const QByteArray good("[CONFIG]\nUrl=http://h:1\nUtente=mario\n");
        QTest::newRow("read-only file") << good << true << false << false << false;
        QTest::newRow("read-only folder") << good << false << true << false << false;
        // A null text means no file is written; an empty but non-null one would create an empty
        // file.
        QTest::newRow("read-only folder, no file yet") << QByteArray() << false << true << false << false;
        QTest::newRow("read-only folder, unreadable file") << QByteArray(64, '\0') << false << true << false << false;
        // These work under root too, which no permission stops.
        QTest::newRow("the folder is a file") << QByteArray() << false << false << true << false;
        // The new text cannot be written whole: half a file must never take the old one's place.
        QTest::newRow("disk full") << good << false << false << false << true;
    }
    void lockedSettings_notWrittenNamingTheFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, fileReadOnly);
        QFETCH(bool, folderReadOnly);
        QFETCH(bool, folderIsAFile);
        QFETCH(bool, diskFull);
        const QString path = SettingsFilePath();
        const QString folder = QFileInfo(path).absolutePath();
        // A plain file sits where the Documents folder should be, so the folder cannot be created.
        if (folderIsAFile)
            writeByHand(folder, "non una cartella");
        else
            QVERIFY(QDir().mkpath(folder));
        if (!text.isNull())
            writeByHand(path, text);
        // Write permission is given back even when the test skips or fails, so the home can be
        // removed afterwards.
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOwner);
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        });
        if (fileReadOnly) {
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
            // If this user can still open the file for writing, the row proves nothing and is
            // skipped.
            if (QFile(path).open(QIODevice::WriteOnly | QIODevice::Append))
                QSKIP("file permissions do not stop this user (root)");
        }
        if (folderReadOnly) {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QFile probe(folder + QStringLiteral("/prova"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("folder permissions do not stop this user (root)");
            }
        }
        // The snapshot is taken after setup, so only what WriteSetting itself does is compared.
        const QMap<QString, QByteArray> before = everythingUnder(FHome->path());

        try {
            std::optional<FileSizeLimit> full;
            // Only the disk-full row sets this, to 36 bytes: one under the 37-byte old text, which
            // the new text equals in length. It lives until the try block unwinds, so it is gone
            // before the snapshot at the end.
            if (diskFull)
                full.emplace(text.size() - 1);
            WriteSetting(QStringLiteral("Utente"), QStringLiteral("luigi"));
            QFAIL("the settings were written");
        } catch (const ESettingsNotWritten &e) {
            const QString start = QStringLiteral("Impossibile salvare le impostazioni in %1: ")
                                      .arg(QDir::toNativeSeparators(path));
            // The message must name the file and then give a non-empty reason.
            QVERIFY2(e.text().startsWith(start) && e.text().size() > start.size(), qPrintable(e.text()));
        }

        // No file, temporary copy or aside copy may appear or change anywhere in the home.
        QCOMPARE(everythingUnder(FHome->path()), before);
    }

    // Started with a bare environment, the terminal still finds its settings in the account's
    // home, not in "//Documents".
    void withoutHome_settingsInTheAccountsHome_data()
    {
        QTest::addColumn<bool>("unset");
        QTest::newRow("HOME unset") << true;
        QTest::newRow("HOME empty") << false;
    }
    void withoutHome_settingsInTheAccountsHome()
    {
#ifdef Q_OS_UNIX
        QFETCH(bool, unset);
        // The account's home is taken from the password database entry of the current user.
        const passwd *account = ::getpwuid(::getuid());
        if (!account)
            QSKIP("this user has no entry in the password database");
        const QString expected =
            QDir(QFile::decodeName(account->pw_dir)).filePath(QStringLiteral("Documents/dati.ini"));
        // cleanup() gives HOME back
        if (unset)
            qunsetenv("HOME");
        else
            qputenv("HOME", QByteArray());
        QCOMPARE(SettingsFilePath(), expected);
#else
        QSKIP("HOME is what a Unix account's home is found by");
#endif
    }

    // Two screens saving at once: each write rewrites the file, and neither may drop the other's key.
    void writesFromTwoThreads_keepBothKeys()
    {
        // Each thread writes its own key 30 times in order, so its last value must be the one
        // left.
        std::thread user([] {
            for (int i = 0; i < 30; ++i)
                WriteSetting(QStringLiteral("Utente"), QString::number(i));
        });
        std::thread host([] {
            for (int i = 0; i < 30; ++i)
                WriteSetting(QStringLiteral("Url"), QStringLiteral("http://h:") + QString::number(i));
        });
        user.join();
        host.join();
        QCOMPARE(ReadSetting(QStringLiteral("Utente")), QStringLiteral("29"));
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://h:29"));
    }

private:
    std::unique_ptr<TestHome> FHome;
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
