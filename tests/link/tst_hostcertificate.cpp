/*
 * Tests InspectHostCertificate against a loopback host. For an https host built from a self-signed
 * test certificate, it reports the subject, the issuer, the expiry, whether the certificate is
 * trusted and why not, all without sending a request. Trust comes from the CertificatoCA setting
 * naming a PEM file that holds that same certificate. For a plain http host it reports no https
 * and an empty subject.
 */
#include "HostCertificate.h"
#include "LoopbackHost.h"
#include "SettingsStore.h"
#include "TestCertificates.h"
#include "TestHome.h"

#include <QTest>

#include <chrono>

// What the diagnostics show of an https host's certificate: for whom, by whom, until when, and
// whether the terminal trusts it, and why not.
class TestHostCertificate : public QObject
{
    Q_OBJECT

private slots:
    void certificateShown_data()
    {
        QTest::addColumn<bool>("caFileSet");
        QTest::addColumn<qint64>("validForHours");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("why");
        QTest::newRow("trusted through the CA file") << true << qint64(24) << true << QString();
        // Without a CA file, a self-signed certificate has no known authority behind it.
        QTest::newRow("unknown authority") << false << qint64(24) << false << QStringLiteral("self-signed certificate");
        // validForHours -2 makes a certificate whose validity ended two hours ago, so it is
        // refused even with the CA file set.
        QTest::newRow("expired") << true << qint64(-2) << false << QStringLiteral("certificate has expired");
    }
    void certificateShown()
    {
        QFETCH(bool, caFileSet);
        QFETCH(qint64, validForHours);
        QFETCH(bool, trusted);
        QFETCH(QString, why);
        // A fresh TestHome for each row keeps the CertificatoCA setting from carrying over to the
        // next row.
        const TestHome home;
        const TestCertificate certificate =
            TestCertificate::selfSigned(QStringLiteral("127.0.0.1"), std::chrono::hours(validForHours));
        if (caFileSet) {
            const QString caFile = home.path() + QStringLiteral("/ca.pem");
            QVERIFY(WritePemFile(caFile, certificate.certificatePem));
            WriteSetting(QStringLiteral("CertificatoCA"), caFile);
        }
        LoopbackHost host(certificate);

        const THostCertificate shown = InspectHostCertificate(host.url());

        QVERIFY(shown.https);
        QVERIFY2(shown.failure.isEmpty(), qPrintable(shown.failure));
        QVERIFY2(shown.subject.contains(QStringLiteral("127.0.0.1")), qPrintable(shown.subject));
        QVERIFY2(shown.issuer.contains(QStringLiteral("127.0.0.1")), qPrintable(shown.issuer)); // its own issuer
        QVERIFY2(!shown.expires.isEmpty(), "no expiry");
        QCOMPARE(shown.trusted, trusted);
        QCOMPARE(shown.why, why);
        // A handshake alone: nothing was asked of the host.
        QCOMPARE(host.requestCount(), 0);
    }

    void httpAddress_hasNone()
    {
        LoopbackHost host;
        const THostCertificate shown = InspectHostCertificate(host.url());
        QVERIFY(!shown.https);
        QVERIFY(shown.subject.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHostCertificate)
#include "tst_hostcertificate.moc"
