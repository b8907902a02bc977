#include "ProvisioningCode.h"
#include "TestCertificates.h"

#include <QTest>

#include <algorithm>

// The code's text as the tool writes it and the terminal reads it back. What the terminal refuses
// is told through the settings screen (tst_impostazioniform).
class TestProvisioningCode : public QObject
{
    Q_OBJECT

private slots:
    // Whatever a value holds, the code is one line of printable ASCII a wedge scanner can type,
    // and reads back as it was written.
    void everyValue_readsBackAsWritten_fromOneLineOfAscii()
    {
        const QString certificate =
            QString::fromUtf8(TestCertificate::selfSigned(QStringLiteral("wms.azienda.local")).certificatePem);
        const TProvisioningSettings settings{
            {QStringLiteral("Url"), QStringLiteral("https://wms.azienda.local:8443/api")},
            {QStringLiteral("CertificatoCA"), certificate},
            {QStringLiteral("TempoMaxRichiesta"), QStringLiteral("45")},
            {QStringLiteral("AttesaRete"), QStringLiteral("0")},
            {QStringLiteral("LogCompleto"), QStringLiteral("1")},
            {QStringLiteral("TerminaleNoCR"), QStringLiteral("1")},
            {QStringLiteral("SchermoIntero"), QStringLiteral("0")},
            {QStringLiteral("SuoniLettura"), QStringLiteral("0")},
            {QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("4")},
            // The code's own separators and escape, and letters beyond ASCII.
            {QStringLiteral("MorvelWayPrint_Server"), QStringLiteral("MW&1*=%20 +/:~")},
            {QStringLiteral("MorvelWayPrint_Utente"), QString()},
            {QStringLiteral("MorvelWayPrint_Ditta"), QStringLiteral("Società Nordest")},
            {QStringLiteral("MorvelWayPrint_Stampante1"), QStringLiteral("3")},
            {QStringLiteral("MorvelWayPrint_Stampante2"), QStringLiteral("12")},
        };

        const QString code = BuildProvisioningCode(settings);

        QVERIFY(code.startsWith(QStringLiteral("WMSTERM-CFG1:Url=https://wms.azienda.local:8443/api&")));
        QVERIFY(std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; }));
        QVERIFY(!code.contains(u'~')); // typed with a dead key on many layouts
        QCOMPARE(ReadProvisioningCode(code), settings);
    }
};

QTEST_GUILESS_MAIN(TestProvisioningCode)
#include "tst_provisioningcode.moc"
