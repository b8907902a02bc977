/*
 * Exercises TLabrixForm, the screen where keyed scans become label prints. Each scan in
 * EditBarcode is posted to /Labrix/Stampa with the mode, the barcode, the print target from
 * /Labrix/LeggiConf, the pick list, and the user and company. The answer fills the labels, counter
 * and last-scan line, or opens the screen's error window. init sets up a fresh host answering
 * lingue, LeggiConf and Stampa, logs in for D01 and installs a camera factory that returns no
 * camera; cleanup restores the factory it replaced. Expected requests are built by body from fixed
 * pieces, so every comparison is byte-exact and depends on key order.
 */
#include "BarcodeImage.h"
#include "CameraFactory.h"
#include "ErrorDialogs.h"
#include "FakeCameraSource.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "ScanOutcomes.h"
#include "Scanner.h"
#include "SettingsStore.h"
#include "TFormScan.h"
#include "TLabrixForm.h"
#include "TTermInfoForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>

// Registers the answer type with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(LoopbackHost::Answer)

namespace {

// LeggiConf answer naming the print target, while target is the same object as it appears inside a
// print request. Together they check that the host's target reaches each print unchanged.
const QByteArray hostTarget = R"({"Status":"1","Messaggio":"","MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,)"
                              R"("Stampante2":4,"UtenteId":90,"Ditta":"STAMPA"}})";
const QByteArray target = R"("MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,"UtenteId":90,"Ditta":"STAMPA"})";
// Pick-list section sent when pick-list checking is off: the flag is false and the list holds zero
// and empty strings.
const QByteArray noList = R"("ControlloListaUscita":false,"ListaUscita":{"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})";
// User and company closing every request; the opening check on the first request body shows the
// same pair.
const QByteArray stamped = R"("UtenteId":7,"Ditta":"D01")";

QByteArray printed(const char *spedizione, int totali, int stampate, int daStampare, const QByteArray &lista = "null")
{
    return QByteArray(R"({"Status":"1","Messaggio":"","Info":{"Spedizione":")") + spedizione
           + R"(","EtichetteTotali":)" + QByteArray::number(totali) + R"(,"EtichetteStampate":)"
           + QByteArray::number(stampate) + R"(,"EtichetteDaStampare":)" + QByteArray::number(daStampare)
           + R"(,"PickingListNumber":"PL7","OrderNumber":"ORD9","CrtNumber":"CRT3"},"ListaUscita":)" + lista + "}";
}

// Expected print request in exact key order: Modo, Barcode, the target, the pick-list section,
// then user and company. body("Standard", "SPED001") therefore starts with
// {"Modo":"Standard","Barcode":"SPED001", and ends with "Ditta":"D01"}.
QByteArray body(const char *modo, const QByteArray &barcode, const QByteArray &lista = noList)
{
    return QByteArray(R"({"Modo":")") + modo + R"(","Barcode":")" + barcode + "\"," + target + "," + lista + ","
           + stamped + "}";
}

// Value labels in the order the shown lists of printed_showsShipmentCountsAndPickListData use.
const QStringList labels{"LabelSpediz", "LabelEticTot", "LabelEticGiaStamp", "LabelEticDaStamp",
                         "LabelPickListNum", "LabelOrderNum", "LabelCrtNum"};

} // namespace

// The operator scans shipment codes and the host prints their labels: what the host receives
// in each mode, what the screen shows of its answers, and scanners that send no Enter.
class TestLabrixForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/Labrix/LeggiConf", hostTarget);
        FHost->answerJson("/Labrix/Stampa", printed("BRT", 3, 1, 2));
        LogInForTest(QStringLiteral("D01"));
        // A terminal without a camera, whatever the machine running the tests has.
        FTerminalCamera = SetCameraFactory([] { return std::unique_ptr<ICameraSource>(); });
    }
    void cleanup()
    {
        // Restores the camera factory before deleting the screen, so the next test starts from the
        // terminal's own factory.
        SetCameraFactory(FTerminalCamera);
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void opened_showsItsModeTitleAndTranslatesOnce_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("title");
        QTest::newRow("standard") << int(TLabrixModo::lbmStandard) << "Scansionare un barcode";
        QTest::newRow("Albaran") << int(TLabrixModo::lbmAlbaran) << "Scansionare un barcode Norbo";
    }
    // Opening sends exactly one request, with the body checked below. Hiding and showing again
    // sends none, so that load happens once per screen, and the count check makes any extra
    // request fail the test.
    void opened_showsItsModeTitleAndTranslatesOnce()
    {
        QFETCH(int, modo);
        QFETCH(QString, title);

        open(TLabrixModo(modo));

        QCOMPARE(FScreen->windowTitle(), QStringLiteral("Labrix"));
        QCOMPARE(text("LabelTitolo"), title);
        QCOMPARE(QApplication::focusWidget(), edit());
        QCOMPARE(counter()->text(), QStringLiteral("0"));
        for (const char *name : {"StaticSpediz", "StaticEticTot", "StaticEticGiaStamp", "StaticEticDaStamp",
                                 "StaticPickListNum", "StaticOrderNum", "StaticCrtNum"})
            QVERIFY2(FScreen->findChild<QLabel *>(QLatin1String(name)), name);
        QVERIFY(FScreen->findChild<QToolButton *>(QStringLiteral("ButtonScan")));
        QCOMPARE(FHost->requestCount(), 1);
        QCOMPARE(FHost->requests().constFirst().body,
                 QByteArray(R"({"Progetto":532,"Situazione":13,"UtenteId":7,"Ditta":"D01"})"));
        FScreen->hide();
        FScreen->show();
        QCOMPARE(FHost->requestCount(), 1);
    }

    // The print target is asked once per screen; every print carries it and the mode.
    void printRequest_inEachMode_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("lista");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("1 - Labrix") << int(TLabrixModo::lbmStandard) << false << body("Standard", "SPED001")
                                    << body("Standard", "SPED002");
        QTest::newRow("2 - Labrix Albaran") << int(TLabrixModo::lbmAlbaran) << false << body("Albaran", "SPED001")
                                            << body("Albaran", "SPED002");
        // In pick-list mode the first print carries the empty list, and the second carries the
        // list the first answer returned.
        QTest::newRow("3 - Labrix Lista")
            << int(TLabrixModo::lbmStandard) << true
            << body("Standard", "SPED001",
                    R"("ControlloListaUscita":true,"ListaUscita":{"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})")
            << body("Standard", "SPED002",
                    R"("ControlloListaUscita":true,"ListaUscita":{"ListaPrelievo":42,"Depositante":"ROSSI","Linea":"L2","ListaPrelievoReplica":"R42"})");
    }
    void printRequest_inEachMode()
    {
        QFETCH(int, modo);
        QFETCH(bool, lista);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        // The host's pick list comes back with every answer; only the pick-list mode keeps it.
        FHost->answerJson("/Labrix/Stampa",
                          printed("BRT", 3, 1, 2,
                                  R"({"ListaPrelievo":42,"Depositante":"ROSSI","Linea":"L2","ListaPrelievoReplica":"R42"})"));
        open(TLabrixModo(modo), lista);

        ScanInto(edit(), QStringLiteral("SPED001"));
        ScanInto(edit(), QStringLiteral("SPED002"));

        QCOMPARE(posted("/Labrix/Stampa"), QList<QByteArray>({first, second}));
        // Two prints lead to one LeggiConf request, since the target is asked once per screen.
        QCOMPARE(posted("/Labrix/LeggiConf"), QList<QByteArray>({R"({"Localizzazione":1,"UtenteId":7,"Ditta":"D01"})"}));
        QCOMPARE(counter()->text(), QStringLiteral("2"));
        // Every answer here returns a list, but HasData is true only when pick-list mode is on.
        QCOMPARE(FScreen->ListaUscitaDati()->HasData(), lista);
    }

    // Only a leading "06" becomes "AHD", even when nothing follows: "0612345678" is sent as "AHD"
    // + "12345678" = "AHD12345678". A "06" further on, or "60" first, is sent unchanged.
    void barcodeStartingWith06_isSentAsAHD_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("06 first") << "0612345678" << QByteArray("AHD12345678");
        QTest::newRow("06 alone") << "06" << QByteArray("AHD");
        QTest::newRow("06 further on") << "1206345678" << QByteArray("1206345678");
        QTest::newRow("60 first") << "6012345678" << QByteArray("6012345678");
    }
    void barcodeStartingWith06_isSentAsAHD()
    {
        QFETCH(QString, scanned);
        QFETCH(QByteArray, sent);
        open(TLabrixModo::lbmStandard);

        ScanInto(edit(), scanned);

        QCOMPARE(posted("/Labrix/Stampa"), QList<QByteArray>({body("Standard", sent)}));
    }

    // Counts are hidden only for the exact upper-case shipment COLLI SPECIALI. An answer without
    // Info still counts as printed and empties every label.
    void printed_showsShipmentCountsAndPickListData_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("shipment") << printed("BRT", 1234, 12, 1222)
                                  << QStringList{"BRT", "1234", "12", "1222", "PL7", "ORD9", "CRT3"};
        QTest::newRow("COLLI SPECIALI hides the counts") << printed("COLLI SPECIALI", 3, 1, 2)
                                                         << QStringList{"COLLI SPECIALI", "", "", "", "PL7", "ORD9", "CRT3"};
        QTest::newRow("lower-case colli speciali is a shipment like any other")
            << printed("colli speciali", 3, 1, 2) << QStringList{"colli speciali", "3", "1", "2", "PL7", "ORD9", "CRT3"};
        QTest::newRow("no Info: counted, texts empty") << QByteArray(R"({"Status":"1","Messaggio":""})")
                                                       << QStringList{"", "", "", "", "", "", ""};
    }
    void printed_showsShipmentCountsAndPickListData()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, shown);
        open(TLabrixModo::lbmStandard);
        // The first scan fills every label from ALTRO 9/9/9, so empty or changed values after the
        // second scan prove the labels were overwritten, not left over.
        FHost->answerJson("/Labrix/Stampa", printed("ALTRO", 9, 9, 9));
        ScanInto(edit(), QStringLiteral("SPED000"));
        FHost->answerJson("/Labrix/Stampa", answer);

        ScanInto(edit(), QStringLiteral("SPED001"));

        QStringList now;
        for (const QString &name : labels)
            now << text(name.toLatin1().constData());
        QCOMPARE(now, shown);
        QCOMPARE(counter()->text(), QStringLiteral("2"));
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), edit());
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // Whatever goes wrong, the operator reads why in the screen's own error window; counter and
    // labels stay as they were, and the field is ready for the next scan.
    void printFailure_showsWhyAndChangesNothing_data()
    {
        QTest::addColumn<LoopbackHost::Answer>("answer");
        QTest::addColumn<bool>("window");
        QTest::addColumn<QString>("shown"); // what the window's text holds
        QTest::addColumn<ScanOutcome>("outcome");
        QTest::addColumn<QString>("line"); // the last-scan line after it
        // Last-scan line left by the successful SPED000 print; every failure except Status "2" is
        // expected to leave it as it is.
        const QString kept = QStringLiteral("Etichetta stampata: SPED000 (BRT)");

        auto json = [](const QByteArray &b) {
            LoopbackHost::Answer a;
            a.body = b;
            return a;
        };
        using enum ScanOutcome;
        QTest::newRow("Status 0") << json(R"({"Status":"0","Messaggio":"Spedizione sconosciuta"})") << true
                                  << "Spedizione sconosciuta" << Refused << kept;
        // Neither printed nor refused: no window, its own feedback and the last-scan line say so.
        QTest::newRow("Status 2: nothing") << json(R"({"Status":"2","Messaggio":"Gia stampata"})") << false << ""
                                           << NotDone
                                           << "SPED001: Nessuna etichetta stampata: Gia stampata";
        QTest::newRow("Status a word") << json(R"({"Status":"OK","Messaggio":""})") << true
                                       << "Stato della risposta non valido: \"OK\"" << Refused << kept;
        QTest::newRow("empty Status") << json(R"({"Status":"","Messaggio":""})") << true
                                      << "Stato della risposta non valido: \"\"" << Refused << kept;
        QTest::newRow("empty answer") << json("") << true << "Nessuna risposta dal server: ripetere la lettura."
                                      << Failed << kept;
        // An empty expected text only requires the window to hold some text, since contains("") is
        // always true.
        QTest::newRow("not an object") << json("[1]") << true << "" << Failed << kept;
        QTest::newRow("HTTP 500") << LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}} << true
                                  << "HTTP 500" << Failed << kept;
    }
    void printFailure_showsWhyAndChangesNothing()
    {
        QFETCH(LoopbackHost::Answer, answer);
        QFETCH(bool, window);
        QFETCH(QString, shown);
        QFETCH(ScanOutcome, outcome);
        QFETCH(QString, line);
        open(TLabrixModo::lbmStandard);
        ScanOutcomes feedback;
        // The first scan succeeds with the default BRT answer, giving a baseline (counter 1, BRT,
        // total 3) that the failing second scan must leave unchanged.
        ScanInto(edit(), QStringLiteral("SPED000"));
        FHost->answer("/Labrix/Stampa", answer);

        ScanInto(edit(), QStringLiteral("SPED001"));

        QCOMPARE(feedback.outcomes(), (QList<ScanOutcome>{ScanOutcome::Accepted, outcome}));

        QCOMPARE(posted("/Labrix/Stampa").size(), 2);
        QCOMPARE(counter()->text(), QStringLiteral("1"));
        QCOMPARE(text("LabelSpediz"), QStringLiteral("BRT"));
        QCOMPARE(text("LabelEticTot"), QStringLiteral("3"));
        QCOMPARE(text("LabelUltimaLettura"), line);
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), edit());
        // Failures show in the screen's own TTermInfoForm, not in the general error dialog.
        QVERIFY(!visibleErrorDialog());
        QCOMPARE(openDialogs<TTermInfoForm>().size(), window ? 1 : 0);
        if (!window)
            return;
        const QString text = openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text();
        QVERIFY2(!text.isEmpty(), "no text");
        QVERIFY2(text.contains(shown), qPrintable(text));
    }

    void noCompany_sendsNothingAndSaysWhy()
    {
        open(TLabrixModo::lbmStandard);
        // Clearing the opening requests makes the zero count below cover everything after it.
        FHost->clearRequests();
        // Logging in again with no company after opening, so the check happens at scan time.
        LogInForTest(QString());

        ScanInto(edit(), QStringLiteral("SPED001"));

        QCOMPARE(FHost->requestCount(), 0);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QVERIFY(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text().contains(
            QStringLiteral("Nessuna ditta selezionata")));
        QCOMPARE(counter()->text(), QStringLiteral("0"));
    }

    // Three ways to lack a print target: the host refuses LeggiConf; configuration 2, where the
    // host answers Status "2" with no target; and configuration 4, where the terminal itself has
    // no server set. Each text is a remote or local heading, a carriage return, then the reason.
    void printTargetFailure_showsWhyAndPrintsNothing_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QByteArray>("leggiConf");
        QTest::addColumn<QString>("shown");
        const QString remote = QStringLiteral("Errore durante il caricamento delle impostazioni remote di stampa\r");
        QTest::newRow("host refuses") << QStringList() << QByteArray(R"({"Status":"0","Messaggio":"Conf. disabilitata"})")
                                      << remote + "Conf. disabilitata";
        QTest::newRow("host names no target")
            << QStringList{"MorvelWayPrint_Opz_Conf=2"} << QByteArray(R"({"Status":"2","Messaggio":""})")
            << remote + "La configurazione di stampa 2 del server non indica dove stampare: "
                        "scegliere un'altra configurazione in \"Impo. MorvelWayPrint\"";
        QTest::newRow("terminal without server")
            << QStringList{"MorvelWayPrint_Opz_Conf=4"} << hostTarget
            << "Errore durante il caricamento delle impostazioni locali di stampa\rServer MorvelWayPrint non impostato";
    }
    void printTargetFailure_showsWhyAndPrintsNothing()
    {
        QFETCH(QStringList, settings);
        QFETCH(QByteArray, leggiConf);
        QFETCH(QString, shown);
        // Each entry is "key=value", split at the first '='.
        for (const QString &s : settings)
            WriteSetting(s.section(u'=', 0, 0), s.section(u'=', 1));
        FHost->answerJson("/Labrix/LeggiConf", leggiConf);
        open(TLabrixModo::lbmStandard);

        ScanInto(edit(), QStringLiteral("SPED001"));

        QVERIFY(posted("/Labrix/Stampa").isEmpty());
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), shown);
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(counter()->text(), QStringLiteral("0"));

        // Not kept: the next scan asks again, and prints once the target is there.
        FHost->answerJson("/Labrix/LeggiConf", hostTarget);
        // Configuration 1 is set back so the retry uses the host's target.
        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("1"));
        ScanInto(edit(), QStringLiteral("SPED002"));
        QCOMPARE(posted("/Labrix/Stampa"), QList<QByteArray>({body("Standard", "SPED002")}));
    }

    // A second error closes the first window, so the QPointer is null and only the newer text
    // remains.
    void errorWindow_oneAtATime()
    {
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"0","Messaggio":"Primo"})");
        open(TLabrixModo::lbmStandard);
        ScanInto(edit(), QStringLiteral("SPED001"));
        const QPointer<TTermInfoForm> first = openDialogs<TTermInfoForm>().constFirst();
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"0","Messaggio":"Secondo"})");

        ScanInto(edit(), QStringLiteral("SPED002"));

        QVERIFY(!first);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), QStringLiteral("Secondo"));
    }

    // Enter in an empty field sends nothing and opens no window, and focus stays in the field.
    void enterInEmptyField_sendsNothing()
    {
        open(TLabrixModo::lbmStandard);
        FHost->clearRequests();

        QTest::keyClick(edit(), Qt::Key_Return);

        QCOMPARE(FHost->requestCount(), 0);
        QCOMPARE(QApplication::focusWidget(), edit());
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // The counter button resets the count to "0" and returns focus to the field. Chiudi only hides
    // the screen, since the QPointer is still set, and showing it again resets the count but keeps
    // the shipment labels.
    void counter_resetByItsButtonAndByShowingAgain()
    {
        open(TLabrixModo::lbmStandard);
        ScanInto(edit(), QStringLiteral("SPED001"));
        ScanInto(edit(), QStringLiteral("SPED002"));
        QCOMPARE(counter()->text(), QStringLiteral("2"));

        QTest::mouseClick(counter(), Qt::LeftButton);
        QCOMPARE(counter()->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), edit());

        ScanInto(edit(), QStringLiteral("SPED003"));
        QCOMPARE(counter()->text(), QStringLiteral("1"));
        QTest::mouseClick(FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi")), Qt::LeftButton);
        QVERIFY(FScreen);
        QVERIFY(!FScreen->isVisible());
        FScreen->show();
        QCOMPARE(counter()->text(), QStringLiteral("0"));
        // The shipment stays on show.
        QCOMPARE(text("LabelSpediz"), QStringLiteral("BRT"));
    }

    // The pick list fixed by the first print travels with the next one; a failed print keeps it,
    // and an answer without one clears it.
    void pickList_carriedFromAnswerToNextRequest()
    {
        // Trace: SPED001 carries the empty list and its answer sets list 5. SPED002 carries list 5
        // and is refused, so the list is kept. SPED003 carries it too, and its answer has
        // ListaUscita null, which clears it. SPED004 then carries the empty list again.
        open(TLabrixModo::lbmStandard, true);
        const QByteArray lista = R"({"ListaPrelievo":5,"Depositante":"ROSSI","Linea":"L1","ListaPrelievoReplica":""})";
        FHost->answerJson("/Labrix/Stampa", printed("BRT", 3, 1, 2, lista));
        ScanInto(edit(), QStringLiteral("SPED001"));
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"0","Messaggio":"Non appartiene alla lista"})");
        ScanInto(edit(), QStringLiteral("SPED002"));
        FHost->answerJson("/Labrix/Stampa", printed("BRT", 3, 2, 1));
        ScanInto(edit(), QStringLiteral("SPED003"));
        ScanInto(edit(), QStringLiteral("SPED004"));

        const QByteArray carried = R"("ControlloListaUscita":true,"ListaUscita":)" + lista;
        const QByteArray empty = R"("ControlloListaUscita":true,"ListaUscita":{"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})";
        QCOMPARE(posted("/Labrix/Stampa"),
                 QList<QByteArray>({body("Standard", "SPED001", empty), body("Standard", "SPED002", carried),
                                    body("Standard", "SPED003", carried), body("Standard", "SPED004", empty)}));
    }

    // The pick list is the screen's: whoever still holds it may use it after the screen is gone.
    void pickList_outlivesTheScreen()
    {
        open(TLabrixModo::lbmStandard, true);
        FHost->answerJson("/Labrix/Stampa", printed("BRT", 3, 1, 2, R"({"ListaPrelievo":5,"Depositante":"ROSSI","Linea":"L1","ListaPrelievoReplica":""})"));
        ScanInto(edit(), QStringLiteral("SPED001"));
        // The shared_ptr keeps the pick list alive after the screen that filled it is deleted.
        const std::shared_ptr<TLabrixListaUscita> held = FScreen->ListaUscitaDati();

        delete FScreen.data();

        QCOMPARE(held->FDepositante, QStringLiteral("ROSSI"));
    }

    void cameraButton_withoutCamera_saysSoAndDoesNothingElse()
    {
        // init's factory returns no camera, so the button only shows the message through the
        // message box. It sends nothing and opens no other visible top-level window besides the
        // form.
        open(TLabrixModo::lbmStandard);
        FHost->clearRequests();

        QTest::mouseClick(FScreen->findChild<QToolButton *>(QStringLiteral("ButtonScan")), Qt::LeftButton);

        QCOMPARE(FMessages->texts(),
                 QStringList({QStringLiteral("Funzionalità non disponibile: nessuna fotocamera su questo terminale")}));
        QCOMPARE(FHost->requestCount(), 0);
        QCOMPARE(topLevelCount(), 1);
    }

    // The camera scanner opens with the print target and the screen's own pick list, and the
    // list the host returns to the scanner's prints is the one the next keyed scan carries.
    void cameraButton_opensTheScanner_whoseListCarriesOverToKeyedScans()
    {
        const QByteArray hostList = R"({"ListaPrelievo":55,"Depositante":"DEP","Linea":"L1","ListaPrelievoReplica":""})";
        FHost->answerJson("/Labrix/Stampa", printed("BRT", 3, 1, 2, hostList));
        // The fake camera factory is installed just before the click and restored right after, so
        // only the scanner opened by this click gets it.
        const TCameraFactory previous = SetCameraFactory([] {
            return std::make_unique<TFakeCameraSource>(
                QList<QImage>{MakeBarcodeFrame(QStringLiteral("CAM100001"), false)}, std::chrono::milliseconds(50));
        });
        open(TLabrixModo::lbmStandard, true);
        QTest::mouseClick(FScreen->findChild<QToolButton *>(QStringLiteral("ButtonScan")), Qt::LeftButton);
        SetCameraFactory(previous);
        auto *scanner = FScreen->findChild<TFormScan *>();
        QVERIFY(scanner);
        QVERIFY(scanner->isVisible());
        QCOMPARE(scanner->windowTitle(), QStringLiteral("Scan"));
        // The scanner is expected to reuse the target the form already loaded, with no second
        // LeggiConf request, before or after its print.
        QCOMPARE(FHost->requestsTo("/Labrix/LeggiConf"), 1);
        auto *list = scanner->findChild<QListWidget *>(QStringLiteral("ListView"));
        QTRY_COMPARE(list->count(), 1);
        QTRY_COMPARE(list->item(0)->data(TFormScan::RoleIcon).toInt(), int(TFormScan::IconPrinted));
        // The scanner's first print carries the form's still-empty list.
        QCOMPARE(FHost->lastBodyTo("/Labrix/Stampa"),
                 body("Standard", "CAM100001", R"("ControlloListaUscita":true,"ListaUscita":{"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})"));
        QVERIFY(scanner->close());
        ScanInto(FScreen->findChild<QLineEdit *>(QStringLiteral("EditBarcode")), QStringLiteral("XYZ999"));
        // After the scanner closes, a keyed scan carries the list the host returned to the
        // scanner's print.
        QCOMPARE(FHost->lastBodyTo("/Labrix/Stampa"),
                 body("Standard", "XYZ999", R"("ControlloListaUscita":true,"ListaUscita":)" + hostList));
        QCOMPARE(FHost->requestsTo("/Labrix/LeggiConf"), 1);
    }

    // A scanner that sends no Enter: a whole code prints once, when the scanner has stopped
    // typing; what is not a whole code never prints by itself.
    void scannerWithoutEnter_printsWholeCodesOnce_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QByteArrayList>("sent");
        // Standard mode prints by itself a 10- or 12-character code, or a 9-character one starting
        // with 06, which is sent with AHD. Other 9-character codes and an 8-character one starting
        // with 06 wait. Enter after an incomplete code prints nothing, and Enter after a whole
        // code prints once. Albaran mode ignores the setting and needs Enter.
        QTest::newRow("10 characters") << int(TLabrixModo::lbmStandard) << "SPED000010" << false
                                       << QByteArrayList{body("Standard", "SPED000010")};
        QTest::newRow("12 characters") << int(TLabrixModo::lbmStandard) << "SPED00000012" << false
                                       << QByteArrayList{body("Standard", "SPED00000012")};
        QTest::newRow("9 starting with 06") << int(TLabrixModo::lbmStandard) << "061234567" << false
                                            << QByteArrayList{body("Standard", "AHD1234567")};
        QTest::newRow("9 otherwise") << int(TLabrixModo::lbmStandard) << "SPED00009" << false << QByteArrayList();
        QTest::newRow("8 starting with 06") << int(TLabrixModo::lbmStandard) << "06123456" << false << QByteArrayList();
        QTest::newRow("Enter prints nothing") << int(TLabrixModo::lbmStandard) << "SPED00009" << true << QByteArrayList();
        QTest::newRow("Enter after a whole code: printed once") << int(TLabrixModo::lbmStandard) << "SPED000010" << true
                                                                << QByteArrayList{body("Standard", "SPED000010")};
        QTest::newRow("Albaran needs Enter") << int(TLabrixModo::lbmAlbaran) << "SPED000010" << false << QByteArrayList();
        QTest::newRow("Albaran with Enter") << int(TLabrixModo::lbmAlbaran) << "SPED000010" << true
                                            << QByteArrayList{body("Albaran", "SPED000010")};
    }
    void scannerWithoutEnter_printsWholeCodesOnce()
    {
        QFETCH(int, modo);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QByteArrayList, sent);
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("1"));
        // A 1 ms delay makes the wait after typing pass almost at once.
        open(TLabrixModo(modo), false, std::chrono::milliseconds(1));
        // The setting is "1", yet only Standard mode reads without Enter.
        QCOMPARE(FScreen->TerminaleNoCR(), modo == int(TLabrixModo::lbmStandard));

        QTest::keyClicks(edit(), typed);
        if (enter)
            QTest::keyClick(edit(), Qt::Key_Return);

        // Printed: the field empties. Not printed: it keeps the code, waiting for the rest.
        QTRY_COMPARE(edit()->text(), sent.isEmpty() ? typed : QString());
        QTRY_COMPARE(QList<QByteArray>(posted("/Labrix/Stampa")), QList<QByteArray>(sent));
        // Nothing else is on its way: another round of the event loop sends nothing more.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        QCOMPARE(QList<QByteArray>(posted("/Labrix/Stampa")), QList<QByteArray>(sent));
    }

    // Codes typed one after another, each with its pause: each prints on its own, whole.
    void scannerWithoutEnter_twoCodesInARow()
    {
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("1"));
        open(TLabrixModo::lbmStandard, false, std::chrono::milliseconds(1));
        ScanOutcomes feedback;

        QTest::keyClicks(edit(), QStringLiteral("SPED000010"));
        QTRY_COMPARE(posted("/Labrix/Stampa").size(), 1);
        QTest::keyClicks(edit(), QStringLiteral("0612345678"));
        QTRY_COMPARE(posted("/Labrix/Stampa").size(), 2);

        QCOMPARE(posted("/Labrix/Stampa"),
                 QList<QByteArray>({body("Standard", "SPED000010"), body("Standard", "AHD12345678")}));
        QCOMPARE(counter()->text(), QStringLiteral("2"));
        // Read without Enter, each code is a scan with its own feedback.
        QCOMPARE(feedback.outcomes(), (QList<ScanOutcome>{ScanOutcome::Accepted, ScanOutcome::Accepted}));
        // Each feedback flashes the barcode field, named EditBarcode.
        QCOMPARE(feedback.flashed(), (QStringList{"EditBarcode", "EditBarcode"}));
    }

    // A scanner without Enter types a code one character at a time: each character starts the
    // wait again, so a code longer than the shortest complete one is read once, whole, however
    // long the scanner takes over it.
    void scannerWithoutEnter_eachCharacterStartsTheWaitAgain()
    {
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("1"));
        // A one-second delay leaves time to watch TimerNoCR's remaining time between keys.
        open(TLabrixModo::lbmStandard, false, std::chrono::milliseconds(1000));
        auto *wait = FScreen->findChild<QTimer *>(QStringLiteral("TimerNoCR"));
        QVERIFY(wait);

        QTest::keyClicks(edit(), QStringLiteral("SPED000010"));
        // Ten characters are already a whole code, so the wait is running before the extra
        // characters.
        QVERIFY(wait->isActive());
        for (const QChar c : QStringLiteral("123")) {
            // Part of the wait has gone by when the next character comes.
            QTRY_VERIFY(wait->remainingTime() < 900);
            // Each extra character must push the remaining time above what it was just before that
            // key.
            const int left = wait->remainingTime();
            QTest::keyClicks(edit(), QString(c));
            QVERIFY2(wait->remainingTime() > left, "a character did not start the wait again");
        }
        QVERIFY(posted("/Labrix/Stampa").isEmpty());

        // The print waits for the full 13-character code SPED000010123; the 3000 ms timeout covers
        // the one-second wait.
        QTRY_COMPARE_WITH_TIMEOUT(posted("/Labrix/Stampa"), QList<QByteArray>({body("Standard", "SPED000010123")}), 3000);
    }

    // Only the exact value "1" switches reading without Enter on; a missing setting, "0" and "yes"
    // all leave Enter needed.
    void noCRSetting_otherThan1_meansEnter_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("missing") << QString();
        QTest::newRow("0") << "0";
        QTest::newRow("yes") << "yes";
    }
    void noCRSetting_otherThan1_meansEnter()
    {
        QFETCH(QString, value);
        // A null value leaves the setting unwritten, so the row tests a missing setting.
        if (!value.isNull())
            WriteSetting(QStringLiteral("TerminaleNoCR"), value);
        open(TLabrixModo::lbmStandard, false, std::chrono::milliseconds(1));

        QVERIFY(!FScreen->TerminaleNoCR());
        ScanInto(edit(), QStringLiteral("SPED000010"));
        QCOMPARE(posted("/Labrix/Stampa"), QList<QByteArray>({body("Standard", "SPED000010")}));
    }

private:
    // delay is how long the screen waits after the last typed character before printing without
    // Enter; tests shorten it with 1 ms.
    void open(TLabrixModo modo, bool lista = false,
              std::chrono::milliseconds delay = TLabrixForm::DefaultNoCRDelay)
    {
        FScreen = new TLabrixForm(nullptr, modo, lista, delay);
        FScreen->show();
        // Making the form the active window lets the focusWidget checks see the field's focus.
        QApplication::setActiveWindow(FScreen);
    }
    QLineEdit *edit() const { return FScreen->findChild<QLineEdit *>(QStringLiteral("EditBarcode")); }
    QPushButton *counter() const { return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonContatore")); }
    QString text(const char *name) const { return FScreen->findChild<QLabel *>(QLatin1String(name))->text(); }
    // Bodies sent to one path, in the order the host received them.
    QList<QByteArray> posted(const char *path) const
    {
        QList<QByteArray> bodies;
        for (const auto &r : FHost->requests())
            if (r.target == path)
                bodies << r.body;
        return bodies;
    }
    // Counts only visible top-level widgets, so hidden ones do not affect the check.
    static int topLevelCount()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible();
        return n;
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // Factory in place before init replaced it with the no-camera one.
    TCameraFactory FTerminalCamera;
    QPointer<TLabrixForm> FScreen;
};

QTEST_MAIN(TestLabrixForm)
#include "tst_labrixform.moc"
