/*
 * Tests HttpPostJson over https to a loopback host with self-signed certificates. Covered are:
 * acceptance through the CertificatoCA PEM file; refusal for an unknown authority, a wrong name or
 * expiry; failure texts that name the settings file; rereading a replaced CA file; no reuse of
 * trust once the setting changes; and concurrent use from threads. init makes a fresh TestHome and
 * CA file path for each test. startHost starts an https host that answers the fixed JSON and
 * points Url at it. failureOfPost runs one exchange and reduces it to an empty text or the failure
 * text.
 */
#include "GivingUpWait.h"
#include "HttpClient.h"
#include "LoopbackHost.h"
#include "SettingsStore.h"
#include "TerminalError.h"
#include "TestCertificates.h"
#include "TestHome.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString path = QStringLiteral("Prova/Eco");
const QByteArray target = "/Prova/Eco";
const QByteArray body = "{\"Codice\":\"ABC\"}";
// The exact reply the host is told to give; failureOfPost treats any other reply as a failure.
const QByteArray answer = "{\"Status\":\"1\",\"Messaggio\":\"\"}";
const QString caSetting = QStringLiteral("CertificatoCA");

// The failure text the exchange raised, or an empty text when it went through with answer.
QString failureOfPost()
{
    try {
        const QString got = HttpPostJson(path, QString::fromLatin1(body));
        // Returns an empty text only for a reply equal to answer; any other reply comes back
        // prefixed with "other answer: ".
        return got == QString::fromLatin1(answer) ? QString() : QStringLiteral("other answer: ") + got;
    } catch (const EHttpError &e) {
        // Only EHttpError is turned into text; any other exception leaves the function.
        return e.text();
    }
}

// Whether a row writes the host's own certificate into the CA file and names that file in the
// setting.
enum class Trusted { No, ByCaFile };

} // namespace

// Lets QTest::addColumn<Trusted> and QFETCH store the enum in a data row.
Q_DECLARE_METATYPE(Trusted)

// The host's certificate and name are always checked on https; a private authority is trusted
// through the CA file named in the settings, and every certificate problem says what is wrong
// and where that file is set.
class TestHttps : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FCaFile = FHome->path() + QStringLiteral("/azienda-ca.pem");
    }
    void cleanup()
    {
        FHost.reset();
        FHome.reset();
    }

    void certificateChecked_data()
    {
        QTest::addColumn<QString>("certifiedName");
        QTest::addColumn<int>("validForSeconds");
        QTest::addColumn<Trusted>("trusted");
        QTest::addColumn<QString>("problem"); // empty: accepted

        // 86400 seconds gives one day of validity.
        QTest::newRow("private authority, CA file set") << "127.0.0.1" << 86400 << Trusted::ByCaFile << "";
        QTest::newRow("private authority, no CA file")
            << "127.0.0.1" << 86400 << Trusted::No
            << QStringLiteral("il certificato dell'host \u00e8 emesso da un'autorit\u00e0 sconosciuta");
        QTest::newRow("certified for another name")
            << "wms.altra-azienda.example" << 86400 << Trusted::ByCaFile
            << QStringLiteral("il certificato dell'host non \u00e8 intestato al nome dell'indirizzo (nome non corrispondente)");
        // -60 makes the certificate expire a minute before the test runs.
        QTest::newRow("expired") << "127.0.0.1" << -60 << Trusted::ByCaFile
                                 << QStringLiteral("il certificato dell'host \u00e8 scaduto");
    }
    void certificateChecked()
    {
        QFETCH(QString, certifiedName);
        QFETCH(int, validForSeconds);
        QFETCH(Trusted, trusted);
        QFETCH(QString, problem);

        const auto certificate = TestCertificate::selfSigned(certifiedName, std::chrono::seconds(validForSeconds));
        startHost(certificate);
        // The CA file and the setting are written after the host starts but before the post.
        if (trusted == Trusted::ByCaFile) {
            QVERIFY(WritePemFile(FCaFile, certificate.certificatePem));
            WriteSetting(caSetting, FCaFile);
        }

        // Its calls counter is read after the post to tell whether a wait before retrying took
        // place.
        GivingUpWait wait;
        const QString failure = failureOfPost();
        if (problem.isEmpty()) {
            QCOMPARE(failure, QString());
            // Besides the matching reply, the host must have received the body unchanged.
            QCOMPARE(FHost->lastBodyTo(target), body);
            return;
        }
        // a certificate refused comes after the connection was open: never tried again
        QCOMPARE(wait.calls, 0);
        // The full text carries POST, the host url and path, the problem from the row, and the
        // settings file holding CertificatoCA.
        QCOMPARE(failure, QStringLiteral("Errore di comunicazione con l'host (POST %1/%2): %3; il file del "
                                         "certificato CA di un'autorit\u00e0 privata si indica in "
                                         "\"CertificatoCA\" di %4")
                              .arg(FHost->url(), path, problem, FHome->settingsFile()));
        QCOMPARE(FHost->requestCount(), 0); // nothing reached a host that could not be trusted
    }

    // A TLS session verified under one CA file is never resumed once that trust is gone.
    void trustWithdrawn_refusesTheNextRequest()
    {
        const auto certificate = TestCertificate::selfSigned(QStringLiteral("127.0.0.1"));
        startHost(certificate);
        QVERIFY(WritePemFile(FCaFile, certificate.certificatePem));
        WriteSetting(caSetting, FCaFile);
        QCOMPARE(failureOfPost(), QString());
        // A second trusted post, which could reuse the TLS session set up by the first.
        QCOMPARE(failureOfPost(), QString());

        // Clearing the setting removes the CA file, so the next post must be refused despite the
        // session verified earlier.
        WriteSetting(caSetting, QString());
        QVERIFY(failureOfPost().contains(QStringLiteral("autorit\u00e0 sconosciuta")));

        const auto other = TestCertificate::selfSigned(QStringLiteral("127.0.0.1"));
        QVERIFY(WritePemFile(FHome->path() + QStringLiteral("/altra-ca.pem"), other.certificatePem));
        WriteSetting(caSetting, FHome->path() + QStringLiteral("/altra-ca.pem"));
        // A CA file holding a different certificate must not let the earlier session through
        // either.
        QVERIFY(failureOfPost().contains(QStringLiteral("autorit\u00e0 sconosciuta")));
        // Only the two trusted posts reached the host.
        QCOMPARE(FHost->requestCount(), 2);
    }

    // A CA file that is replaced is read again at the next request.
    void caFileReplaced_isReadAgain()
    {
        const auto first = TestCertificate::selfSigned(QStringLiteral("127.0.0.1"));
        const auto second = TestCertificate::selfSigned(QStringLiteral("127.0.0.1"));
        startHost(first);
        QVERIFY(WritePemFile(FCaFile, second.certificatePem));
        WriteSetting(caSetting, FCaFile);
        // The CA file holds the second certificate while the host shows the first, so the
        // authority is unknown.
        QVERIFY(failureOfPost().contains(QStringLiteral("autorit\u00e0 sconosciuta")));

        // The file now holds both certificates and has a different size from before; the next post
        // succeeds, which shows the file was read again.
        QVERIFY(WritePemFile(FCaFile, first.certificatePem + second.certificatePem)); // other size
        QCOMPARE(failureOfPost(), QString());
    }

    void caFileUnusable_isNamed_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no such file
        // An empty content means the file is never written, so the setting names a path that does
        // not exist.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a certificate") << QByteArray("questo non \xC3\xA8 un certificato\n");
    }
    void caFileUnusable_isNamed()
    {
        QFETCH(QByteArray, content);
        startHost(TestCertificate::selfSigned(QStringLiteral("127.0.0.1")));
        if (!content.isEmpty())
            QVERIFY(WritePemFile(FCaFile, content));
        WriteSetting(caSetting, FCaFile);
        // The text names the CA file's path and the settings file, and no request reaches the
        // host.
        QCOMPARE(failureOfPost(),
                 QStringLiteral("Errore di comunicazione con l'host (POST %1/%2): il file del certificato CA \"%3\" "
                                "non esiste o non contiene certificati (impostazione \"CertificatoCA\" di %4)")
                     .arg(FHost->url(), path, FCaFile, FHome->settingsFile()));
        QCOMPARE(FHost->requestCount(), 0);
    }

    // The CA file concerns https alone: a plain http host is reached whatever it names.
    void plainHttp_ignoresTheCaFile()
    {
        // A LoopbackHost with no certificate serves plain http; the CA setting names a missing
        // file, yet the post succeeds.
        FHost = std::make_unique<LoopbackHost>();
        FHost->answerJson(target, answer);
        WriteSetting(QStringLiteral("Url"), FHost->url());
        WriteSetting(caSetting, FHome->path() + QStringLiteral("/non-esiste.pem"));
        QCOMPARE(failureOfPost(), QString());
    }

    // Requests on several threads at once share the CA store, TLS sessions and DNS answers.
    void manyThreads_eachVerifiedAndAnswered()
    {
        const auto certificate = TestCertificate::selfSigned(QStringLiteral("127.0.0.1"));
        startHost(certificate);
        QVERIFY(WritePemFile(FCaFile, certificate.certificatePem));
        WriteSetting(caSetting, FCaFile);
        constexpr int threads = 6;
        // 6 threads times 5 posts makes 30 exchanges, each of which must succeed, and the host
        // must count 30.
        constexpr int perThread = 5;
        // Atomic because several workers increment it at once.
        std::atomic<int> failures{0};
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([&] {
                for (int j = 0; j < perThread; ++j)
                    if (!failureOfPost().isEmpty())
                        ++failures;
            });
        for (auto &w : workers)
            w.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(FHost->requestCount(), threads * perThread);
    }

private:
    // Replaces any earlier host, then points Url at the new one.
    void startHost(const TestCertificate &certificate)
    {
        FHost = std::make_unique<LoopbackHost>(certificate);
        FHost->answerJson(target, answer);
        WriteSetting(QStringLiteral("Url"), FHost->url());
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    QString FCaFile;
};

QTEST_GUILESS_MAIN(TestHttps)
#include "tst_https.moc"
