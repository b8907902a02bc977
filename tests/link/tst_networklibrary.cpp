/*
 * Tests that a terminal unable to load libcurl or OpenSSL reports the missing library in the same
 * words at every place that needs it. Those places are CurlLibrary's own loading, an HTTP POST
 * through HttpPostJsonUtf8, the host certificate diagnostics and the reading of a PEM certificate.
 * initTestCase sets WMS_LIBCURL to a name that cannot be found before any test runs. loading()
 * instead builds its own CurlLibrary from each row's names. The other slots expect the
 * process-wide failure text held in missing.
 */
#include "CurlLibrary.h"
#include "Exchange.h"
#include "HostCertificate.h"
#include "HttpClient.h"
#include "LoopbackHost.h"
#include "ProvisioningCode.h"
#include "SettingsStore.h"
#include "TerminalError.h"
#include "TestHome.h"

#include <QList>
#include <QScopeGuard>
#include <QTest>

namespace {

// Wraps the loader's reason in the Italian text shown to the operator.
QString unavailable(const QString &why)
{
    return QStringLiteral("libreria di rete non disponibile (%1)").arg(why);
}

// Tail of the reason text for a library file the loader cannot find.
const QString notFound = QStringLiteral(": cannot open shared object file: No such file or directory");
// What this process is told at every use: its libcurl is looked for under a name no system has.
const QString missing = unavailable(QStringLiteral("libcurl-assente.so.4") + notFound);

} // namespace

// libcurl and OpenSSL are loaded at their first use; a terminal where they cannot be loaded
// keeps running and names what is missing wherever it needed them.
class TestNetworkLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Set before any test function so every use of the network library in this process looks for
    // that name.
    void initTestCase() { qputenv("WMS_LIBCURL", "libcurl-assente.so.4"); }

    void loading_data()
    {
        QTest::addColumn<QByteArray>("curl");
        QTest::addColumn<QByteArray>("ssl");
        QTest::addColumn<QString>("failure");
        // An empty failure means all three libraries loaded and loaded() must be true.
        QTest::newRow("all there") << QByteArray("libcurl.so.4") << QByteArray("libssl.so.3") << QString();
        QTest::newRow("no libcurl") << QByteArray("libcurl-assente.so.4") << QByteArray("libssl.so.3")
                                    << unavailable(QStringLiteral("libcurl-assente.so.4") + notFound);
        QTest::newRow("no OpenSSL") << QByteArray("libcurl.so.4") << QByteArray("libssl-assente.so.3")
                                    << unavailable(QStringLiteral("libssl-assente.so.3") + notFound);
        // libz exists but lacks curl_global_init, so the reason names the missing symbol and the
        // full path of the file opened.
        QTest::newRow("not libcurl") << QByteArray("libz.so.1") << QByteArray("libssl.so.3")
                                     << unavailable(QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1: "
                                                                   "undefined symbol: curl_global_init"));
    }
    void loading()
    {
        QFETCH(QByteArray, curl);
        QFETCH(QByteArray, ssl);
        QFETCH(QString, failure);
        const CurlLibrary library(curl.constData(), ssl.constData(), "libcrypto.so.3");
        // The path dlerror() names depends on where the system keeps its libraries.
        QCOMPARE(QString(library.failure()).replace(QStringLiteral("(/lib/"), QStringLiteral("(/usr/lib/")), failure);
        // loaded() is true exactly when failure() is empty.
        QCOMPARE(library.loaded(), failure.isEmpty());
    }

    void request_failsNamingTheMissingLibrary()
    {
        const TestHome home;
        LoopbackHost host;
        // Points the client's Url setting at the local test host.
        WriteSetting(QStringLiteral("Url"), host.url());
        QList<TExchange> reported;
        SetExchangeObserver([&reported](const TExchange &e) { reported << e; });
        // Clears the observer on every exit, including an early return from a failed QCOMPARE, so
        // later tests never report into this function's list.
        const auto removeObserver = qScopeGuard([] { SetExchangeObserver({}); });
        const QByteArray request = R"({"Pallet":"PAL0001"})";

        QString failure;
        try {
            // If nothing is thrown, failure stays empty and the comparison below fails.
            HttpPostJsonUtf8(QStringLiteral("PosizPallet/InputPallet"), request);
        } catch (const EHttpError &e) {
            failure = e.text();
        }

        QCOMPARE(failure, QStringLiteral("Errore di comunicazione con l'host (POST %1/PosizPallet/InputPallet): %2")
                              .arg(host.url(), missing));
        // The host saw no request: the failure happens before any connection is made.
        QCOMPARE(host.requestCount(), 0);
        // The support log notes it as any other failed exchange.
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported[0].request, request);
        // No response was received, so the status recorded is 0.
        QCOMPARE(reported[0].httpStatus, 0L);
        QCOMPARE(reported[0].failure, failure);
    }

    void diagnostics_showTheMissingLibrary()
    {
        // An https URL is recognised as such, but it cannot be trusted because the library needed
        // to check it is missing.
        const THostCertificate shown = InspectHostCertificate(QStringLiteral("https://127.0.0.1:1"));
        QVERIFY(shown.https);
        QVERIFY(!shown.trusted);
        QCOMPARE(shown.failure, missing);
    }

    void certificateInProvisioningCode_refusedNamingTheMissingLibrary()
    {
        QString refusal;
        try {
            PemCertificateSubjects(QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n"));
        } catch (const ETerminalError &e) {
            refusal = e.text();
        }
        // The refusal is the library message, not a complaint about this minimal certificate
        // block.
        QCOMPARE(refusal, missing);
    }
};

QTEST_GUILESS_MAIN(TestNetworkLibrary)
#include "tst_networklibrary.moc"
