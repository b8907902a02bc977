/*
 * Checks LoadPrintInfo and RequirePrintInfo. Depending on a stored option, they take the print
 * target either from the host's "/Labrix/LeggiConf" answer or from the terminal's own settings.
 * Each test gets a fresh home, a loopback host whose URL is stored as the "Url" setting, and a
 * session for company D01. The data-driven case writes the row's settings, logs in again with the
 * row's company and sets the host's answer. It then compares three things: the error text raised,
 * the record as JSON, and the one request body the host received, or that no request was made at
 * all.
 */
#include "Json.h"
#include "LoadPrintInfo.h"
#include "LoopbackHost.h"
#include "SettingsStore.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QTest>

namespace {

// Every host-side failure starts with this text; it ends in a carriage return, so an expected
// error reads prefix, CR, then the detail.
const QString remote = QStringLiteral("Errore durante il caricamento delle impostazioni remote di stampa\r");
// The same kind of prefix for failures found in the terminal's own settings.
const QString local = QStringLiteral("Errore durante il caricamento delle impostazioni locali di stampa\r");
// A status "1" answer holding a complete target; hostRecord is that nested object as
// ObjectToJsonString writes it, so a match shows the record was copied field for field from the
// answer.
const QByteArray hostTarget = R"({"Status":"1","Messaggio":"","MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,)"
                              R"("Stampante2":4,"UtenteId":90,"Ditta":"STAMPA"}})";
const QString hostRecord = QStringLiteral(R"({"Server":"MW1","Stampante1":3,"Stampante2":4,"UtenteId":90,"Ditta":"STAMPA"})");

} // namespace

// Where a print goes: asked of the host's print configurations, or taken from the terminal's
// own settings, as the operator chose.
class TestLoadPrintInfo : public QObject
{
    Q_OBJECT

private slots:
    // The URL is stored before logging in, so every request a test causes goes to this loopback
    // host.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        LogInForTest(QStringLiteral("D01"));
    }
    // Host and home go in reverse order of creation, and the session is cleared so the next init
    // logs in anew.
    void cleanup()
    {
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
    }

    // One row per choice of source and per kind of answer; an empty request means the host must
    // see no call at all, an empty record means a null result.
    void loadPrintInfo_data()
    {
        QTest::addColumn<QStringList>("settings"); // key=value, keys without "MorvelWayPrint_"
        QTest::addColumn<QString>("ditta");         // of the session
        QTest::addColumn<QByteArray>("answer");     // of "Labrix/LeggiConf"
        QTest::addColumn<QByteArray>("request");    // what the host received; empty: nothing
        QTest::addColumn<QString>("record");        // the target as JSON; empty: none
        QTest::addColumn<QString>("error");

        // The body for configuration 1: the option number travels as Localizzazione, next to the
        // user id 7 and company D01 that every host request of these tests carries.
        const QByteArray asked1 = R"({"Localizzazione":1,"UtenteId":7,"Ditta":"D01"})";
        // Option 4 selects the local settings; with all five fields present the local record
        // builds without error.
        const QStringList localOk{"Opz_Conf=4", "Server=MW9", "Utente=12", "Ditta=DX", "Stampante1=5", "Stampante2=6"};

        // With no option stored, configuration 1 is asked of the host.
        QTest::newRow("no option: host configuration 1") << QStringList() << "D01" << hostTarget << asked1 << hostRecord << "";
        QTest::newRow("option 2") << QStringList{"Opz_Conf=2"} << "D01" << hostTarget
                                  << QByteArray(R"({"Localizzazione":2,"UtenteId":7,"Ditta":"D01"})") << hostRecord << "";
        QTest::newRow("option 3") << QStringList{"Opz_Conf=3"} << "D01" << hostTarget
                                  << QByteArray(R"({"Localizzazione":3,"UtenteId":7,"Ditta":"D01"})") << hostRecord << "";
        // Any number other than 4 is sent to the host unchanged as Localizzazione, even 7, which
        // the operator could only set by editing the setting.
        QTest::newRow("hand-edited 7 goes to the host") << QStringList{"Opz_Conf=7"} << "D01" << hostTarget
                                                        << QByteArray(R"({"Localizzazione":7,"UtenteId":7,"Ditta":"D01"})")
                                                        << hostRecord << "";
        // A value that does not parse as a number falls back to configuration 1.
        QTest::newRow("option not a number: 1") << QStringList{"Opz_Conf=due"} << "D01" << hostTarget << asked1 << hostRecord << "";
        // Local fields that are present are not read when the option points to the host; the
        // record is still the host's.
        QTest::newRow("host option ignores the local fields")
            << (QStringList(localOk) << "Opz_Conf=1") << "D01" << hostTarget << asked1 << hostRecord << "";
        // Status "0": the host's Messaggio is the detail after the remote prefix.
        QTest::newRow("host 0: its message") << QStringList() << "D01"
                                             << QByteArray(R"({"Status":"0","Messaggio":"Configurazione assente"})")
                                             << asked1 << "" << remote + "Configurazione assente";
        // Status "2" gives a null result without any error; only RequirePrintInfo turns that into
        // a failure.
        QTest::newRow("host 2: no target, no error") << QStringList() << "D01" << QByteArray(R"({"Status":"2"})") << asked1
                                                     << "" << "";
        // A status that is not an integer is quoted in the error.
        QTest::newRow("host status a word") << QStringList() << "D01" << QByteArray(R"({"Status":"abc"})") << asked1 << ""
                                            << remote + "Stato della risposta non valido: \"abc\"";
        // Status "1" needs the nested target; a missing key and a JSON null are refused with the
        // same text.
        QTest::newRow("host 1 without the target") << QStringList() << "D01" << QByteArray(R"({"Status":"1"})") << asked1
                                                   << "" << remote + "La risposta non contiene la configurazione di stampa";
        QTest::newRow("host 1 with a null target") << QStringList() << "D01"
                                                   << QByteArray(R"({"Status":"1","MorvelWayPrintInfo":null})") << asked1
                                                   << "" << remote + "La risposta non contiene la configurazione di stampa";
        // An empty body counts as no answer at all.
        QTest::newRow("empty answer") << QStringList() << "D01" << QByteArray() << asked1 << ""
                                      << remote + "Nessuna risposta dal server: ripetere la lettura.";
        // A body that parses but is not an object passes on the JSON reader's own message.
        QTest::newRow("answer not an object") << QStringList() << "D01" << QByteArray("[1]") << asked1 << ""
                                              << remote + "The input value is not a valid Object";
        // With no company in the session the request is never sent: the expected request is empty,
        // so the host must count zero calls.
        QTest::newRow("no company: nothing sent") << QStringList() << "" << hostTarget << QByteArray() << ""
                                                  << remote + "Nessuna ditta selezionata: scegliere la ditta dal menu "
                                                              "(Cambio ditta) e ripetere la lettura.";

        // Local record built from settings: Utente=12 becomes UtenteId 12, Ditta DX replaces the
        // session's company.
        QTest::newRow("local") << localOk << "D01" << QByteArray() << QByteArray()
                               << R"({"Server":"MW9","Stampante1":5,"Stampante2":6,"UtenteId":12,"Ditta":"DX"})" << "";
        // Utente=abc does not parse and Ditta is absent, so the session's user 7 and company D01
        // fill the record.
        QTest::newRow("local: user letters and no company are the session's")
            << QStringList{"Opz_Conf=4", "Server=MW9", "Utente=abc", "Stampante1=5", "Stampante2=6"} << "D01"
            << QByteArray() << QByteArray() << R"({"Server":"MW9","Stampante1":5,"Stampante2":6,"UtenteId":7,"Ditta":"D01"})"
            << "";
        // Utente=0 also yields the session's user; a printer only fails when it is 0 or not a
        // number, so -1 is kept.
        QTest::newRow("local: negative printer accepted")
            << QStringList{"Opz_Conf=4", "Server=MW9", "Utente=0", "Stampante1=-1", "Stampante2=6"} << "D01" << QByteArray()
            << QByteArray() << R"({"Server":"MW9","Stampante1":-1,"Stampante2":6,"UtenteId":7,"Ditta":"D01"})" << "";
        // Checks run server, printer 1, printer 2; here printer 1 is 0 too, yet the server error
        // is the one raised.
        QTest::newRow("local: no server first") << QStringList{"Opz_Conf=4", "Stampante1=0"} << "D01" << QByteArray()
                                                << QByteArray() << "" << local + "Server MorvelWayPrint non impostato";
        QTest::newRow("local: printer 1 before printer 2")
            << QStringList{"Opz_Conf=4", "Server=MW9", "Stampante1=0"} << "D01" << QByteArray() << QByteArray() << ""
            << local + "Stampante 1 MorvelWayPrint non impostata";
        // A printer value that is not a number is reported as not set, the same as 0.
        QTest::newRow("local: printer 1 not a number")
            << QStringList{"Opz_Conf=4", "Server=MW9", "Stampante1=uno", "Stampante2=6"} << "D01" << QByteArray()
            << QByteArray() << "" << local + "Stampante 1 MorvelWayPrint non impostata";
        // Printer 2 is checked last, once server and printer 1 are valid.
        QTest::newRow("local: printer 2") << QStringList{"Opz_Conf=4", "Server=MW9", "Stampante1=5"} << "D01" << QByteArray()
                                          << QByteArray() << "" << local + "Stampante 2 MorvelWayPrint non impostata";
    }
    void loadPrintInfo()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, ditta);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, request);
        QFETCH(QString, record);
        QFETCH(QString, error);
        // Each entry is split at its first '=': the key gets the prefix, and section(u'=', 1)
        // keeps everything after it, so a value that contains '=' stays whole.
        for (const QString &setting : settings)
            WriteSetting(QStringLiteral("MorvelWayPrint_") + setting.section(u'=', 0, 0), setting.section(u'=', 1));
        // Logging in again applies the row's company; an empty one leaves the session without a
        // company.
        LogInForTest(ditta);
        FHost->answerJson("/Labrix/LeggiConf", answer);

        // Stays empty when nothing is thrown, which matches the rows whose error is "".
        QString raised;
        std::unique_ptr<TLabrixMorvelWayPrintInfo> info;
        try {
            info = LoadPrintInfo();
        } catch (const ETerminalError &e) {
            raised = e.text();
        }

        QCOMPARE(raised, error);
        QCOMPARE(info ? ObjectToJsonString(*info) : QString(), record);
        // Exactly one request when a body is expected, none otherwise, so a row can also prove
        // that nothing was sent.
        QCOMPARE(FHost->requestCount(), request.isEmpty() ? 0 : 1);
        if (!request.isEmpty()) {
            QCOMPARE(FHost->requests().constFirst().target, QByteArray("/Labrix/LeggiConf"));
            QCOMPARE(FHost->requests().constFirst().body, request);
        }
    }

    // Nothing is kept: each call asks the host again.
    void everyCallAsksTheHost()
    {
        FHost->answerJson("/Labrix/LeggiConf", hostTarget);
        LoadPrintInfo();
        LoadPrintInfo();
        // Two calls make two requests, so a changed configuration on the host is seen by the next
        // print.
        QCOMPARE(FHost->requestCount(), 2);
    }

    // The exact wording of a transport failure is not fixed; only the remote prefix and a
    // non-empty detail after it are required.
    void transportFailure_carriesTheRemotePrefix()
    {
        // The answer is an HTTP 500 with an HTML body of type text/html; the remaining three
        // members keep their default values.
        FHost->answer("/Labrix/LeggiConf", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        try {
            LoadPrintInfo();
            QFAIL("no error raised");
        } catch (const ETerminalError &e) {
            QVERIFY2(e.text().startsWith(remote), qPrintable(e.text()));
            QVERIFY(e.text().size() > remote.size());
        }
    }

    // A print cannot go without a target: a configuration that names none is a failure that
    // says which configuration.
    void requirePrintInfo_refusesAConfigurationWithoutTarget()
    {
        // Option 3 is stored so that the error can name the configuration that gave no target.
        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("3"));
        FHost->answerJson("/Labrix/LeggiConf", R"({"Status":"2"})");
        try {
            RequirePrintInfo();
            QFAIL("no error raised");
        } catch (const ETerminalError &e) {
            QCOMPARE(e.text(), remote + QStringLiteral("La configurazione di stampa 3 del server non indica dove stampare: "
                                                       "scegliere un'altra configurazione in \"Impo. MorvelWayPrint\""));
        }
        // After the refusal, the same call with a target in the answer returns it, so nothing from
        // the failed call stays behind.
        FHost->answerJson("/Labrix/LeggiConf", hostTarget);
        QCOMPARE(ObjectToJsonString(RequirePrintInfo()), hostRecord);
    }

private:
    // Held in unique_ptr members so that cleanup can destroy them in a chosen order between tests.
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(TestLoadPrintInfo)
#include "tst_loadprintinfo.moc"
