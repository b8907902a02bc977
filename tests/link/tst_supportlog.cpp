/*
 * Checks that each exchange made through the HTTP client functions becomes one line in the support
 * log file and one entry in its recent list, that passwords and credentials in the address never
 * reach the file, and that rotation keeps the files bounded. LoggedExchanges builds a per-test
 * home, a loopback host and a log installed as the current one. It points the Url setting at that
 * host and logs in. init and cleanup rebuild it for every test function and data row, so each
 * starts with an empty log. Each test makes a request, flushes the log and only then reads the
 * file back.
 */
#include "HttpClient.h"
#include "LoopbackHost.h"
#include "SettingsStore.h"
#include "SupportLog.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Passwords in every row use this value, and the tests require that its bytes never appear
// anywhere in the log file.
const QByteArray secret = "S3gr3t0-Pw!";

// Yields an empty array when the file cannot be opened, for example when nothing has been written
// yet.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A host to talk to and the support log taking every exchange, for one test.
struct LoggedExchanges
{
    TestHome home;
    LoopbackHost host;
    // Held as a shared pointer because it is handed to InstallSupportLog while the tests keep
    // reading it through F->log.
    std::shared_ptr<SupportLog> log = std::make_shared<SupportLog>(home.path() + QStringLiteral("/log"));

    LoggedExchanges()
    {
        // The Url setting and the log are in place before the login, so later client calls go to
        // this host and are logged.
        WriteSetting(QStringLiteral("Url"), host.url());
        InstallSupportLog(log);
        LogInForTest(QStringLiteral("D01"));
    }
    ~LoggedExchanges()
    {
        // Session and installed log are cleared here so the next fixture does not inherit them;
        // the members are then destroyed in reverse order: log, host, home.
        ClearCurrentSession();
        InstallSupportLog(nullptr);
    }
};

} // namespace

// Every exchange with the host leaves a line in the support log, written on the log's own
// thread; passwords never reach it, whatever the settings.
class TestSupportLog : public QObject
{
    Q_OBJECT

private slots:
    void init() { F = std::make_unique<LoggedExchanges>(); }
    void cleanup() { F.reset(); }

    void exchangeLine_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("expected");
        // The Status column copies the answer's Status member, or shows "-" when the answer has
        // none or is not JSON.
        QTest::newRow("accepted") << QByteArray("{\"Status\":\"1\",\"Messaggio\":\"\"}") << 200
                                  << QStringLiteral(" | mario | PosizPallet/InputPallet | HTTP 200 | Status 1 | ");
        QTest::newRow("refused") << QByteArray("{\"Status\":\"0\",\"Messaggio\":\"Pallet sconosciuto\"}") << 200
                                 << QStringLiteral(" | mario | PosizPallet/InputPallet | HTTP 200 | Status 0 | ");
        QTest::newRow("no status") << QByteArray("{\"Lingue\":[]}") << 200
                                   << QStringLiteral(" | mario | PosizPallet/InputPallet | HTTP 200 | Status - | ");
        QTest::newRow("http error") << QByteArray("<html>oops</html>") << 500
                                    << QStringLiteral(" | mario | PosizPallet/InputPallet | HTTP 500 | Status - | ");
    }
    void exchangeLine()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, httpStatus);
        QFETCH(QString, expected);
        LoopbackHost::Answer a;
        a.status = httpStatus;
        a.body = answer;
        F->host.answer("/PosizPallet/InputPallet", a);
        const QByteArray request = "{\"Pallet\":\"100001\",\"UtenteId\":7,\"Ditta\":\"D01\"}";
        // The HTTP 500 row throws EHttpError, but the line must be written either way, so the
        // exception is swallowed.
        try {
            HttpPostJsonUtf8(QStringLiteral("PosizPallet/InputPallet"), request);
        } catch (const EHttpError &) {
        }
        F->log->flush();
        const QString line = QString::fromUtf8(fileText(F->log->filePath())).trimmed();
        QVERIFY2(line.contains(expected), qPrintable(line));
        // For the "accepted" row the request is 46 bytes and the answer 29, so the line must
        // contain " ms | 46 B -> 29 B".
        QVERIFY2(line.contains(QStringLiteral(" ms | %1 B -> %2 B").arg(request.size()).arg(answer.size())),
                 qPrintable(line));
        // After trimming there is no newline left, so the exchange took exactly one line.
        QCOMPARE(line.count(u'\n'), 0);
        QCOMPARE(F->log->recent().size(), 1);
        QCOMPARE(F->log->recent().first().path, QStringLiteral("PosizPallet/InputPallet"));
        QCOMPARE(F->log->recent().first().failed, httpStatus != 200);
    }

    void failedExchange_namesTheFailure()
    {
        // Nothing listens on port 1 of the loopback address, so the connection fails before any
        // HTTP status exists, hence "HTTP -".
        const QString refused = QStringLiteral("http://127.0.0.1:1");
        QVERIFY_THROWS_EXCEPTION(EHttpError, HttpPostJsonUtf8To(refused, QStringLiteral("user/lingue"), "{}"));
        F->log->flush();
        const QString line = QString::fromUtf8(fileText(F->log->filePath()));
        QVERIFY2(line.contains(QStringLiteral("| user/lingue | HTTP - | Status - |")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("connessione rifiutata")), qPrintable(line));
        QVERIFY(F->log->recent().first().failed);
    }

    void neverHoldsAPassword_data()
    {
        QTest::addColumn<bool>("fullBodies");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("kept"); // what the full log still shows of the exchange
        const QByteArray ok = "{\"Status\":\"1\"}";
        const struct
        {
            const char *name;
            QByteArray request;
            QByteArray answer;
            QByteArray kept;
        } cases[] = {
            {"login", "{\"Utente\":\"mario\",\"Password\":\"" + secret + "\"}", ok, "\"Utente\":\"mario\""},
            {"nested member", "{\"Sessione\":{\"Utente\":\"mario\",\"pwd\":\"" + secret + "\"},\"Righe\":[{\"PASSWORDOLD\":\"" + secret + "\"}]}",
             ok, "\"Utente\":\"mario\""},
            {"name with pass", "{\"PassOperatore\":\"" + secret + "\",\"Codice\":\"A1\"}", ok, "\"Codice\":\"A1\""},
            {"password in the answer", "{\"Utente\":\"mario\"}", "{\"Status\":\"1\",\"NuovaPassword\":\"" + secret + "\"}",
             "\"Status\":\"1\""},
            {"not JSON", "Password=" + secret, ok, ""},
        };
        // Every case runs twice. With LogCompleto off, kept is empty and only the secret's absence
        // is checked. With it on, the kept fragment must still show, so bodies are masked rather
        // than dropped.
        for (const auto &c : cases) {
            QTest::addRow("%s, lines only", c.name) << false << c.request << c.answer << QByteArray();
            QTest::addRow("%s, full bodies", c.name) << true << c.request << c.answer << c.kept;
        }
    }
    void neverHoldsAPassword()
    {
        QFETCH(bool, fullBodies);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, kept);
        WriteSetting(QStringLiteral("LogCompleto"), fullBodies ? QStringLiteral("1") : QStringLiteral("0"));
        F->host.answerJson("/user/login", answer);
        try {
            HttpPostJson(QStringLiteral("user/login"), QString::fromUtf8(request));
        } catch (const EHttpError &) {
        }
        F->log->flush();
        const QByteArray text = fileText(F->log->filePath());
        QVERIFY2(text.contains("user/login"), text.constData());
        QVERIFY2(!text.contains(secret), text.constData());
        if (!kept.isEmpty())
            QVERIFY2(text.contains(kept), text.constData());
        // The "    > " prefix marks a full body line, so it appears only when LogCompleto is on.
        QCOMPARE(text.contains("    > "), fullBodies);
    }

    void addressCredentials_leftOut()
    {
        // The secret sits in the address's user info. The connection to port 1 fails, and the
        // logged failure must still leave it out.
        QVERIFY_THROWS_EXCEPTION(EHttpError, HttpPostJsonUtf8To(QStringLiteral("http://admin:") + QString::fromLatin1(secret) +
                                                                    QStringLiteral("@127.0.0.1:1"),
                                                                QStringLiteral("user/lingue"), "{}"));
        F->log->flush();
        QVERIFY(!fileText(F->log->filePath()).contains(secret));
    }

    void rotation_staysBounded()
    {
        const QTemporaryDir folder;
        constexpr qint64 fileBytes = 4096;
        constexpr int files = 3;
        // A separate log, not installed, capped at 4096 bytes per file and 3 files. With full
        // bodies each exchange carries a 312-byte request and a 3031-byte answer, so a file holds
        // little more than one exchange and 200 adds force many rotations.
        SupportLog log(folder.path(), fileBytes, files);
        WriteSetting(QStringLiteral("LogCompleto"), QStringLiteral("1"));
        TExchange exchange;
        exchange.path = QStringLiteral("ControlloColli/ControlloCollo");
        exchange.httpStatus = 200;
        exchange.request = "{\"Collo\":\"" + QByteArray(300, 'C') + "\"}";
        exchange.answer = "{\"Status\":\"1\",\"Descrizione\":\"" + QByteArray(3000, 'D') + "\"}";
        for (int n = 0; n < 200; ++n) {
            exchange.started = QDateTime::currentDateTimeUtc();
            exchange.operatorName = QStringLiteral("op%1").arg(n);
            log.add(exchange);
        }
        log.flush();
        const QStringList names = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(names, QStringList({"supporto.log", "supporto.log.1", "supporto.log.2"}));
        for (const QString &name : names)
            QVERIFY2(QFileInfo(QDir(folder.path()).filePath(name)).size() <= fileBytes, qPrintable(name));
        // The newest exchange is the last line written, and the recent list keeps 50.
        QVERIFY(fileText(log.filePath()).contains(" | op199 | "));
        // The answer body is written after the summary line, so the file ends with a "    < "
        // line.
        QVERIFY(log.tail(1).first().startsWith(u"    < "));
        QCOMPARE(log.recent().size(), SupportLog::RecentCount);
    }

private:
    std::unique_ptr<LoggedExchanges> F;
};

QTEST_GUILESS_MAIN(TestSupportLog)
#include "tst_supportlog.moc"
