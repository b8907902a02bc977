#include "SettingsStore.h"
#include "TerminalError.h"
#include "TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The file's non-blank lines, whatever the line ends.
QList<QByteArray> lines(const QByteArray &text)
{
    QList<QByteArray> out;
    for (const QByteArray &line : text.split('\n'))
        if (!line.trimmed().isEmpty())
            out.append(line.trimmed());
    return out;
}

void writeByHand(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text), text.size());
}

void setModified(const QString &path, const QDateTime &time)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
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
        QCOMPARE(SettingsFilePath(), QDir(FHome->path()).filePath(QStringLiteral("Documents/dati.ini")));
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QString());
        QVERIFY(!QFile::exists(SettingsFilePath()));
    }

    void firstWrite_createsFolderAndFile()
    {
        QVERIFY(!QDir(FHome->path() + QStringLiteral("/Documents")).exists());
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://10.0.0.5:8080"));
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("0"));
        QCOMPARE(lines(FHome->settingsText()),
                 QList<QByteArray>({"[CONFIG]", "Url=http://10.0.0.5:8080", "TerminaleNoCR=0"}));
    }

    void writtenValueReadsBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("address") << QStringLiteral("http://wms.magazzino.local:8080/api");
        QTest::newRow("equals and semicolon") << QStringLiteral("http://h/x?a=b;c=d#e");
        QTest::newRow("accented") << QStringLiteral("Niccolò");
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
        writeByHand(SettingsFilePath(), "[CONFIG]\nUrl=http://b:2\n");
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://b:2"));
        QFile::remove(SettingsFilePath());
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
        QTest::newRow("spaces around equals") << QByteArray("[CONFIG]\nUrl = http://h:1\n")
                                              << QStringLiteral("http://h:1");
        QTest::newRow("UTF-8 signature") << QByteArray("\xEF\xBB\xBF[CONFIG]\nUrl=http://h:1\n")
                                         << QStringLiteral("http://h:1");
        QTest::newRow("other section first") << QByteArray("[ALTRO]\nUrl=sbagliato\n\n[CONFIG]\nUrl=http://h:1\n")
                                             << QStringLiteral("http://h:1");
        QTest::newRow("key in another section only") << QByteArray("[ALTRO]\nUrl=sbagliato\n") << QString();
        QTest::newRow("no last line end") << QByteArray("[CONFIG]\nUrl=http://h:1") << QStringLiteral("http://h:1");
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

        for (const QString &key : {QStringLiteral("Utente"), QStringLiteral("Url")}) {
            try {
                WriteSetting(key, QStringLiteral("mario") + separator + QStringLiteral("Url=http://elsewhere:8080"));
                QFAIL("a value with a control character was written");
            } catch (const ETerminalError &e) {
                QVERIFY2(e.text().contains(u'"' + key + u'"'), qPrintable(e.text()));
            }
        }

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
        setModified(path, now.addSecs(-60));
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://a:1"));
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://a:1"));

        if (replaced) {
            const QString other = path + QStringLiteral(".new");
            writeByHand(other, "[CONFIG]\nUrl=http://b:2\n");
            setModified(other, now.addSecs(-60));
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        } else {
            writeByHand(path, "[CONFIG]\nUrl=http://b:2\n");
            if (newAge > 0)
                setModified(path, now.addSecs(-newAge));
        }
        QCOMPARE(ReadSetting(QStringLiteral("Url")), QStringLiteral("http://b:2"));
    }

private:
    std::unique_ptr<TestHome> FHome;
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
