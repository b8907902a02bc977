/*
 * Tests drive the goods-out carton screen end to end against a loopback host. Each test opens
 * TUscitaCartoniMainForm, scans codes into its line edits, then checks the JSON bodies posted to
 * each path, the page shown, the header labels, the counter, the grid and any info dialogs. init
 * answers every path with a success reply and logs in as company D01, so a test overrides only the
 * answer it varies. open swaps the pallet data factory for one that records each request in
 * FHandovers, so closing-code and pallet-label tests can inspect what would be handed on without a
 * real pallet screen.
 */
#include "ErrorDialogs.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "ScannedCodesGrid.h"
#include "SettingsStore.h"
#include "TTermInfoForm.h"
#include "TUscitaCartoniMainForm.h"
#include "TUscitaColliCartoneForm.h"
#include "TUscitaColliInterrogaListaForm.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

// Builds the host's accepted-list reply with only ColliSpa varying, so header tests can compare
// the "X su 1500" line against the fixed ColliPres of 1500.
QByteArray listAnswer(int colliSpa)
{
    return R"({"Status":"1","Messaggio":"","Lista":"SL42","Depositante":"DEP1","ListaDataCreazione":"01/02/2025",)"
           R"("ColliSpa":)" + QByteArray::number(colliSpa) + R"(,"ColliPres":1500,"ClosedPallets":2})";
}
// Default accepted-carton reply with ColliSpa 5: after one accepted scan the header reads 5 su
// 1500, whatever count the list had.
const QByteArray cartonAccepted = R"({"Status":"1","Cartone":"C","ColliSpa":5,"ColliPres":1500,"ClosedPallets":2})";
// Print configuration returned by the host; its own UtenteId 90 and Ditta STAMPA must reach the
// print request unchanged, nested beside the session's ids.
const QByteArray printTarget = R"({"Status":"1","MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,)"
                               R"("UtenteId":90,"Ditta":"STAMPA"}})";

// What the carton step handed to the pallet data screen.
struct PalletHandover
{
    // The code the pallet screen is opened for: the scanned pallet label, or the oldest carton of
    // the pallet when the closing code was scanned.
    QString barcode;
    // Cartons assigned to that pallet, in scan order.
    QStringList cartoni;
    // Calling it marks the pallet stored, which takes its cartons out of later handovers.
    std::function<void()> memorizzato; // the host stored the pallet's data
};

} // namespace

// The operator opens a pick list, confirms it and scans its cartons out; in print mode each
// carton's label is printed through the host as it goes.
class TestUscitaCartoni : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so replies and recorded requests never carry over between tests.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        // The Url setting and every reply are in place before LogInForTest, so any request made
        // from then on reaches the loopback host and gets a success reply.
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/UscitaColli/InputLista", listAnswer(0));
        FHost->answerJson("/Labrix/VerCrtLista", R"({"Status":"1"})");
        FHost->answerJson("/UscitaColli/InputCartone", cartonAccepted);
        FHost->answerJson("/Labrix/LeggiConf", printTarget);
        FHost->answerJson("/Labrix/StampaCrt", R"({"Status":"1"})");
        // Three pending cartons A, B and C; interrogaLista_showsThePendingCartons expects C in row
        // 0 and A's position P1 in row 2.
        FHost->answerJson("/UscitaColli/InterrogaLista",
                          R"({"Status":"1","Colli":[{"Cartone":"A","Posiz":"P1","Pallet":"X1"},)"
                          R"({"Cartone":"B","Posiz":"P2","Pallet":"X2"},{"Cartone":"C","Posiz":"P3","Pallet":"X3"}]})");
        LogInForTest(QStringLiteral("D01"));
        // Handovers left by the previous test would shift the indexes the closing-code tests
        // check.
        FHandovers.clear();
    }
    void cleanup()
    {
        // Deletes through the QPointer's raw pointer, which is null when the screen already closed
        // and deleted itself; deleting null does nothing.
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        // Fails the test if any window or dialog outlived it; QTRY_VERIFY polls so windows closed
        // through the event loop have time to go.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void listAccepted_showsItsHeader_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<int>("colliSpa");
        QTest::addColumn<QString>("cartoni");
        // ColliSpa 0 leaves the carton line empty instead of showing "0 su 1500".
        QTest::newRow("plain, nothing out yet") << false << 0 << "";
        QTest::newRow("plain, cartons out") << false << 1234 << "Tot cartoni sparati: 1234 su 1500";
        QTest::newRow("print") << true << 3 << "Tot cartoni sparati: 3 su 1500";
    }
    void listAccepted_showsItsHeader()
    {
        QFETCH(bool, print);
        QFETCH(int, colliSpa);
        QFETCH(QString, cartoni);
        // Overrides init's list reply so this row's count reaches the header.
        FHost->answerJson("/UscitaColli/InputLista", listAnswer(colliSpa));
        open(print);
        QCOMPARE(page(), 0);
        // The screen starts on page 0 with focus in the list edit, so a scan lands there directly.
        QCOMPARE(QApplication::focusWidget(), edit("EditLista"));

        ScanInto(edit("EditLista"), QStringLiteral("SL42"));

        // The list request carries only the scanned code plus user and company.
        QCOMPARE(posted("/UscitaColli/InputLista"), QByteArray(R"({"Lista":"SL42","UtenteId":7,"Ditta":"D01"})"));
        // The label check is sent only in print mode; in plain mode posted() returns an empty
        // array because nothing went to that path.
        QCOMPARE(posted("/Labrix/VerCrtLista"),
                 print ? QByteArray(R"({"Barcode":"SL42","UtenteId":7,"Ditta":"D01"})") : QByteArray());
        QCOMPARE(page(), 1);
        // The scanned list stays in its edit after moving to page 1.
        QCOMPARE(edit("EditLista")->text(), QStringLiteral("SL42"));
        QCOMPARE(text(1, "LabelDepositante"), QStringLiteral("Depositante: DEP1"));
        QCOMPARE(text(1, "LabelLista"), QStringLiteral("Lista del: 01/02/2025"));
        QCOMPARE(text(1, "LabelClosedPallets"), QStringLiteral("Closed pallets: 2"));
        // The carton line reads "Tot cartoni sparati: <ColliSpa> su <ColliPres>", or stays empty
        // when ColliSpa is 0.
        QCOMPARE(text(1, "LabelCartoni"), cartoni);
        // The session keeps the accepted list, which later carton requests depend on.
        QCOMPARE(FScreen->Sessione().Lista->FLista, QStringLiteral("SL42"));
    }

    // In print mode the host must also agree to print the list's labels; only "0" refuses.
    void printMode_labelCheck_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // An empty refusal means the list must be taken and no dialog shown.
        QTest::addColumn<QString>("refusal"); // empty: the list is taken
        QTest::newRow("0 refuses") << QByteArray(R"({"Status":"0","Messaggio":"Lista senza etichette"})")
                                   << "Lista senza etichette";
        // Status 2 shows nothing, and its message is ignored.
        QTest::newRow("2 goes on") << QByteArray(R"({"Status":"2","Messaggio":"boh"})") << "";
        // A reply without Status is handled like any non-zero status.
        QTest::newRow("no Status goes on") << QByteArray("{}") << "";
        // An empty body counts as no answer and refuses the list with the retry message.
        QTest::newRow("no answer refuses") << QByteArray() << "Nessuna risposta dal server: ripetere la lettura.";
    }
    void printMode_labelCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, refusal);
        FHost->answerJson("/Labrix/VerCrtLista", answer);
        open(true);

        ScanInto(edit("EditLista"), QStringLiteral("SL42"));

        // Exactly one label check per scan, whatever its outcome.
        QCOMPARE(requestsTo("/Labrix/VerCrtLista"), 1);
        if (refusal.isEmpty()) {
            QCOMPARE(page(), 1);
            QVERIFY(messages().isEmpty());
            return;
        }
        // On refusal the screen returns to an empty list edit and the session drops the list.
        QCOMPARE(page(), 0);
        QCOMPARE(edit("EditLista")->text(), QString());
        QCOMPARE(messages(), QStringList{refusal});
        QVERIFY(!FScreen->Sessione().Lista);
    }

    void listRefused_printCheckNotAsked()
    {
        // The host refuses the list, so the print-mode label check must never be asked.
        FHost->answerJson("/UscitaColli/InputLista", R"({"Status":"0","Messaggio":"Lista sconosciuta"})");
        open(true);

        // An empty scan is still posted as Lista "": the screen leaves the refusal to the host.
        ScanInto(edit("EditLista"), QString());

        QCOMPARE(posted("/UscitaColli/InputLista"), QByteArray(R"({"Lista":"","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(requestsTo("/Labrix/VerCrtLista"), 0);
        QCOMPARE(page(), 0);
        QCOMPARE(messages(), QStringList{QStringLiteral("Lista sconosciuta")});
    }

    void confirmation_leadsToTheCartons_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter") << true;
        // The other way to confirm: the "Uscita cartoni" button.
        QTest::newRow("Uscita cartoni") << false;
    }
    void confirmation_leadsToTheCartons()
    {
        QFETCH(bool, byEnter);
        FHost->answerJson("/UscitaColli/InputLista", listAnswer(7));
        open(false);
        ScanInto(edit("EditLista"), QStringLiteral("SL42"));

        // Enter in page 1's carton edit confirms the list; the typed text is not sent as a carton,
        // as the request count below shows.
        if (byEnter)
            ScanInto(edit(1, "EditCartone"), QStringLiteral("anything"));
        else
            QTest::mouseClick(buttonOf(FScreen, "ButtonUscitaCartoni"), Qt::LeftButton);

        // Page 2 repeats the list header, starts the counter at 0 and takes focus in its carton
        // edit.
        QCOMPARE(page(), 2);
        QCOMPARE(QApplication::focusWidget(), edit(2, "EditCartone"));
        QCOMPARE(text(2, "LabelDepositante"), QStringLiteral("Depositante: DEP1"));
        QCOMPARE(text(2, "LabelClosedPallets"), QStringLiteral("Closed pallets: 2"));
        QCOMPARE(text(2, "LabelCartoni"), QStringLiteral("Tot cartoni sparati: 7 su 1500"));
        QCOMPARE(counter(), QStringLiteral("0"));
        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 0);
    }

    void cartonAccepted_isCountedAndListed()
    {
        toCartons(false);

        ScanInto(cartonEdit(), QStringLiteral("C1"));

        // The carton request adds the list and the list's depositor, sent as ClienteDepositante.
        QCOMPARE(posted("/UscitaColli/InputCartone"),
                 QByteArray(R"({"Cartone":"C1","Lista":"SL42","ClienteDepositante":"DEP1","UtenteId":7,"Ditta":"D01"})"));
        // After a carton, the header takes ColliSpa 5 from the carton reply and adds a second line
        // naming the list.
        QCOMPARE(text(2, "LabelCartoni"), QStringLiteral("Tot cartoni sparati: 5 su 1500\ndella lista: SL42"));
        QCOMPARE(counter(), QStringLiteral("1"));
        // The accepted carton is listed in the grid.
        QCOMPARE(grid()->rows(), QStringList{QStringLiteral("C1")});
        // Edit cleared and refocused, ready for the next scan.
        QCOMPARE(cartonEdit()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), cartonEdit());
        // The session keeps the last accepted carton's reply.
        QCOMPARE(FScreen->Sessione().Cartone->FColliSpa, 5);
        QVERIFY(messages().isEmpty());
    }

    // One scan, two requests: the carton, then its label on the print target of the host's
    // configuration, whose own user and company are not the session's.
    void printMode_printsTheAcceptedCarton()
    {
        toCartons(true);
        // Drops the list and label-check requests, so targets() holds only this scan's requests,
        // in order.
        FHost->clearRequests();

        ScanInto(cartonEdit(), QStringLiteral("C1"));

        QCOMPARE(targets(), (QByteArrayList{"/UscitaColli/InputCartone", "/Labrix/LeggiConf", "/Labrix/StampaCrt"}));
        QCOMPARE(posted("/Labrix/LeggiConf"), QByteArray(R"({"Localizzazione":1,"UtenteId":7,"Ditta":"D01"})"));
        // The print request nests the host's configuration verbatim, user 90 and company STAMPA,
        // while the outer UtenteId and Ditta stay the session's.
        QCOMPARE(posted("/Labrix/StampaCrt"),
                 QByteArray(R"({"Barcode":"C1","MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,)"
                            R"("UtenteId":90,"Ditta":"STAMPA"},"UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(counter(), QStringLiteral("1"));
        QCOMPARE(grid()->rows(), QStringList{QStringLiteral("C1")});
    }

    void printMode_localTarget()
    {
        // With the option setting written as 4, the print target comes from these local settings
        // instead of the host.
        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("4"));
        WriteSetting(QStringLiteral("MorvelWayPrint_Server"), QStringLiteral("MW9"));
        WriteSetting(QStringLiteral("MorvelWayPrint_Stampante1"), QStringLiteral("5"));
        WriteSetting(QStringLiteral("MorvelWayPrint_Stampante2"), QStringLiteral("6"));
        toCartons(true);

        ScanInto(cartonEdit(), QStringLiteral("C1"));

        // The host's configuration is never asked for.
        QCOMPARE(requestsTo("/Labrix/LeggiConf"), 0);
        // Server and printers come from the local settings; the nested user and company are the
        // session's own 7 and D01.
        QCOMPARE(posted("/Labrix/StampaCrt"),
                 QByteArray(R"({"Barcode":"C1","MorvelWayPrintInfo":{"Server":"MW9","Stampante1":5,"Stampante2":6,)"
                            R"("UtenteId":7,"Ditta":"D01"},"UtenteId":7,"Ditta":"D01"})"));
    }

    void hostOutcomes_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("counted");
        QTest::addColumn<int>("prints");
        QTest::addColumn<QString>("closedPallets");
        QTest::addColumn<QStringList>("shown");

        // Status 2 for an ordinary carton shows no dialog, but its ClosedPallets 3 still reaches
        // the label.
        const QByteArray closing = R"({"Status":"2","Messaggio":"Pallet chiuso","ColliSpa":9,"ClosedPallets":3})";
        // Status 0 shows its message and leaves the label at 2, even though the reply says 3.
        const QByteArray refused = R"({"Status":"0","Messaggio":"Cartone non in lista","ClosedPallets":3})";
        for (bool print : {false, true}) {
            const char *mode = print ? "print" : "plain";
            // Only Status 1 counts the carton; int(print) makes the expected print and
            // configuration requests 1 in print mode and 0 in plain mode.
            QTest::addRow("%s, 1", mode) << print << cartonAccepted << 1 << int(print) << "Closed pallets: 2" << QStringList();
            QTest::addRow("%s, 2", mode) << print << closing << 0 << 0 << "Closed pallets: 3" << QStringList();
            QTest::addRow("%s, 0", mode) << print << refused << 0 << 0 << "Closed pallets: 2"
                                         << QStringList{QStringLiteral("Cartone non in lista")};
            // An empty body is treated as no answer in both modes.
            QTest::addRow("%s, no answer", mode)
                << print << QByteArray() << 0 << 0 << "Closed pallets: 2"
                << QStringList{QStringLiteral("Nessuna risposta dal server: ripetere la lettura.")};
        }
    }
    void hostOutcomes()
    {
        QFETCH(bool, print);
        QFETCH(QByteArray, answer);
        QFETCH(int, counted);
        QFETCH(int, prints);
        QFETCH(QString, closedPallets);
        QFETCH(QStringList, shown);
        toCartons(print);
        // Overridden after toCartons, so the list step still ran on init's replies.
        FHost->answerJson("/UscitaColli/InputCartone", answer);

        ScanInto(cartonEdit(), QStringLiteral("C1"));

        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 1);
        QCOMPARE(requestsTo("/Labrix/StampaCrt"), prints);
        // Configuration and print requests go together, and only after an accepted carton.
        QCOMPARE(requestsTo("/Labrix/LeggiConf"), prints);
        QCOMPARE(counter(), QString::number(counted));
        QCOMPARE(grid()->count(), counted);
        QCOMPARE(text(2, "LabelClosedPallets"), closedPallets);
        QCOMPARE(messages(), shown);
        // Every outcome here clears the edit, unlike the transport and print-target failures,
        // which keep the scan.
        QCOMPARE(cartonEdit()->text(), QString());
        // The session holds a carton only after an accepted one.
        QCOMPARE(bool(FScreen->Sessione().Cartone), counted == 1);
        // A non-accepted ordinary carton never hands a pallet over.
        QVERIFY(FHandovers.isEmpty());
    }

    // The host has the carton but refused its label: not counted, and a second scan goes to
    // the host again.
    void printRefused_cartonNotCounted()
    {
        toCartons(true);
        FHost->answerJson("/Labrix/StampaCrt", R"({"Status":"0","Messaggio":"Stampante spenta"})");

        ScanInto(cartonEdit(), QStringLiteral("C1"));

        // The refused print shows the host's message and the carton is neither counted nor listed.
        QCOMPARE(messages(), QStringList{QStringLiteral("Stampante spenta")});
        QCOMPARE(counter(), QStringLiteral("0"));
        QCOMPARE(grid()->count(), 0);
        QCOMPARE(cartonEdit()->text(), QString());

        // An empty reply without Status now lets the print through.
        FHost->answerJson("/Labrix/StampaCrt", "{}");
        ScanInto(cartonEdit(), QStringLiteral("C1"));
        // The duplicate check does not block the second scan, because the refused carton never
        // reached the list.
        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 2);
        QCOMPARE(counter(), QStringLiteral("1"));
    }

    // No print target: the error goes to the error dialog, nothing is printed or counted,
    // and the scan stays in the edit.
    void printTargetFailure_showsErrorAndKeepsTheScan()
    {
        toCartons(true);
        FHost->answerJson("/Labrix/LeggiConf", R"({"Status":"0","Messaggio":"Nessuna stampante"})");
        // Typed and then sent with Enter, so the edit's text can still be checked after the
        // failure.
        QTest::keyClicks(cartonEdit(), QStringLiteral("C1"));

        QTest::keyClick(cartonEdit(), Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        // The host's refusal message must appear in the error dialog's text.
        QVERIFY2(visibleErrorDialog()->text().contains(QStringLiteral("Nessuna stampante")),
                 qPrintable(visibleErrorDialog()->text()));
        // Closed here so cleanup finds no window left.
        visibleErrorDialog()->close();

        QCOMPARE(requestsTo("/Labrix/StampaCrt"), 0);
        // The scan stays in the edit for another try.
        QCOMPARE(cartonEdit()->text(), QStringLiteral("C1"));
        QCOMPARE(counter(), QStringLiteral("0"));
        QCOMPARE(grid()->count(), 0);
    }

    void transportFailure_showsErrorAndKeepsTheScan()
    {
        toCartons(false);
        // An HTTP 500 with an HTML body instead of JSON; the error dialog must name the status.
        FHost->answer("/UscitaColli/InputCartone", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        QTest::keyClicks(cartonEdit(), QStringLiteral("C1"));

        QTest::keyClick(cartonEdit(), Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        QVERIFY2(visibleErrorDialog()->text().contains(QStringLiteral("HTTP 500")), qPrintable(visibleErrorDialog()->text()));
        visibleErrorDialog()->close();

        // As with the print-target failure, the scan stays in the edit and nothing is counted.
        QCOMPARE(cartonEdit()->text(), QStringLiteral("C1"));
        QCOMPARE(counter(), QStringLiteral("0"));
    }

    void duplicateCarton_refusedWithoutAsking()
    {
        toCartons(true);
        ScanInto(cartonEdit(), QStringLiteral("C1"));

        // A second scan of the same code is refused on the terminal: the host saw one carton
        // request and one print.
        ScanInto(cartonEdit(), QStringLiteral("C1"));

        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 1);
        QCOMPARE(requestsTo("/Labrix/StampaCrt"), 1);
        // The refusal arrives as an info dialog, not the error dialog.
        QCOMPARE(messages(), QStringList{QStringLiteral("Cartone già sparato")});
        QCOMPARE(cartonEdit()->text(), QString());
        QCOMPARE(counter(), QStringLiteral("1"));
    }

    void threeCartons_newestOnTop()
    {
        toCartons(false);
        for (const char *c : {"A", "B", "C"})
            ScanInto(cartonEdit(), QLatin1String(c));

        // The grid shows the newest carton on top.
        QCOMPARE(grid()->rows(), (QStringList{"C", "B", "A"}));
        // UltimoCartoneSparato returns A, and ListaCartoni keeps scan order, the reverse of the
        // grid.
        QCOMPARE(cartonForm()->UltimoCartoneSparato(), QStringLiteral("A"));
        QCOMPARE(cartonForm()->ListaCartoni(), (QStringList{"A", "B", "C"}));
        QCOMPARE(counter(), QStringLiteral("3"));
    }

    void counterReset_keepsTheTable()
    {
        toCartons(false);
        ScanInto(cartonEdit(), QStringLiteral("A"));
        ScanInto(cartonEdit(), QStringLiteral("B"));

        // Clicking the counter button resets it to 0 and returns focus to the carton edit.
        QTest::mouseClick(buttonOf(FScreen, "ButtonContatore"), Qt::LeftButton);
        QCOMPARE(counter(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), cartonEdit());
        ScanInto(cartonEdit(), QStringLiteral("C"));

        QCOMPARE(counter(), QStringLiteral("1"));
        // The reset touches only the counter: the grid keeps all three cartons.
        QCOMPARE(grid()->count(), 3);
        // The header still follows the host's ColliSpa, not the local counter.
        QCOMPARE(text(2, "LabelCartoni"), QStringLiteral("Tot cartoni sparati: 5 su 1500\ndella lista: SL42"));
    }

    void palletCode_opensPalletDataWithoutAsking()
    {
        toCartons(false);

        // PABC1 is read as a pallet label: the host is not asked, and the handover has no cartons
        // because none were scanned.
        ScanInto(cartonEdit(), QStringLiteral("PABC1"));

        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 0);
        QCOMPARE(FHandovers.size(), 1);
        QCOMPARE(FHandovers[0].barcode, QStringLiteral("PABC1"));
        QCOMPARE(FHandovers[0].cartoni, QStringList());
        QCOMPARE(cartonEdit()->text(), QString());

        // P followed by digits is an ordinary carton and goes to the host; left(18) checks only
        // the start of the body.
        ScanInto(cartonEdit(), QStringLiteral("P1234"));
        QCOMPARE(posted("/UscitaColli/InputCartone").left(18), QByteArray(R"({"Cartone":"P1234")"));
        QCOMPARE(FHandovers.size(), 1);
    }

    void isPalletCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("pallet");
        // The rows define the rule by example: capital P followed by letters, accented ones
        // included, is a pallet label; digits after P, lowercase p, the three-letter PAL and the
        // empty string are not.
        QTest::newRow("PALL123") << "PALL123" << true;
        QTest::newRow("PXYZ") << "PXYZ" << true;
        QTest::newRow("accented letters") << "PÀÉZ9" << true;
        QTest::newRow("P123") << "P123" << false;
        QTest::newRow("pal1") << "pal1" << false;
        QTest::newRow("PAL") << "PAL" << false;
        QTest::newRow("pALL") << "pALL" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isPalletCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, pallet);
        // Static, so it is checked without opening a screen.
        QCOMPARE(TUscitaColliCartoneForm::IsPalletCode(code), pallet);
    }

    void numeroListaFormattato_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("numero");
        // The examples show each uppercase SL removed and the rest kept, leading zeros included;
        // lowercase sl stays as it is.
        QTest::newRow("SL000123") << "SL000123" << "000123";
        QTest::newRow("sl12") << "sl12" << "sl12";
        QTest::newRow("twice") << "SL1SL2" << "12";
    }
    void numeroListaFormattato()
    {
        QFETCH(QString, lista);
        QFETCH(QString, numero);
        // Built on its own; only FLista matters for the formatted number.
        TUscitaColliCartoneRequest request;
        request.FLista = lista;
        QCOMPARE(request.NumeroListaFormattato(), numero);
    }

    // The list's closing code closes the pallet of the cartons scanned since the last stored
    // one: each pallet gets its own cartons, and is known by its oldest.
    void closingCode_handsOverThePalletsOwnCartons()
    {
        toCartons(false);
        // Status 2 with ClosedPallets 3, the reply that closes a pallet when it answers the
        // closing code.
        const QByteArray closing = R"({"Status":"2","Messaggio":"","ClosedPallets":3})";
        FHost->answerJson("/UscitaColli/InputCartone", closing);
        // The closing code with no cartons yet: the host is still asked and ClosedPallets updated,
        // but only a message is shown and nothing is handed over.
        ScanInto(cartonEdit(), QStringLiteral("INCPL42"));
        QCOMPARE(text(2, "LabelClosedPallets"), QStringLiteral("Closed pallets: 3"));
        QCOMPARE(messages(), QStringList{QStringLiteral("Nessun cartone sparato ancora")});
        QVERIFY(FHandovers.isEmpty());
        QCOMPARE(cartonEdit()->text(), QString());

        // scanAccepted restores the accepted reply, so the closing reply is set again afterwards.
        scanAccepted({"A", "B"});
        FHost->answerJson("/UscitaColli/InputCartone", closing);
        ScanInto(cartonEdit(), QStringLiteral("INCPL42"));
        // The closing code is posted like any carton, with list and depositor.
        QCOMPARE(posted("/UscitaColli/InputCartone"),
                 QByteArray(R"({"Cartone":"INCPL42","Lista":"SL42","ClienteDepositante":"DEP1","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(FHandovers.size(), 1);
        // The pallet is named after its oldest carton, A.
        QCOMPARE(FHandovers[0].barcode, QStringLiteral("A"));
        QCOMPARE(FHandovers[0].cartoni, (QStringList{"A", "B"}));
        QCOMPARE(cartonEdit()->text(), QString());
        // Marks pallet A stored, so the next closing hands over only C and D.
        FHandovers[0].memorizzato();

        scanAccepted({"C", "D"});
        // Status 2 with no message still closes the pallet.
        FHost->answerJson("/UscitaColli/InputCartone", R"({"Status":"2","ClosedPallets":4})");
        ScanInto(cartonEdit(), QStringLiteral("INCPL42"));
        QCOMPARE(FHandovers.size(), 2);
        QCOMPARE(FHandovers[1].barcode, QStringLiteral("C"));
        QCOMPARE(FHandovers[1].cartoni, (QStringList{"C", "D"}));
        QCOMPARE(text(2, "LabelClosedPallets"), QStringLiteral("Closed pallets: 4"));
        // The table and the counter stay as they were.
        QCOMPARE(grid()->count(), 4);
        QCOMPARE(counter(), QStringLiteral("4"));
    }

    // A pallet whose data were not stored (cancelled, the load refused, the host unreachable)
    // keeps its cartons: the closing code opens it again without closing another pallet at the
    // host, and so does its label; once stored, its cartons leave the next pallet.
    void palletNotStored_keepsItsCartons()
    {
        toCartons(false);
        scanAccepted({"A", "B"});
        FHost->answerJson("/UscitaColli/InputCartone", R"({"Status":"2","ClosedPallets":3})");
        // Three host requests so far: A, B and the closing code.
        ScanInto(cartonEdit(), QStringLiteral("INCPL42"));
        QCOMPARE(FHandovers.size(), 1);
        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 3);

        // The closing code again while pallet A is not stored: it reopens locally with the same
        // cartons and the host is not asked.
        ScanInto(cartonEdit(), QStringLiteral("INCPL42"));
        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 3);
        QCOMPARE(FHandovers.size(), 2);
        QCOMPARE(FHandovers[1].barcode, QStringLiteral("A"));
        QCOMPARE(FHandovers[1].cartoni, (QStringList{"A", "B"}));
        QCOMPARE(cartonEdit()->text(), QString());
        // Reopening shows no dialog.
        QVERIFY(messages().isEmpty());

        // Cartons of the next pallet do not join the closed one.
        scanAccepted({"C"});
        // C joins neither pallet: handover 2 still lists only A and B.
        ScanInto(cartonEdit(), QStringLiteral("INCPL42"));
        QCOMPARE(FHandovers.size(), 3);
        QCOMPARE(FHandovers[2].cartoni, (QStringList{"A", "B"}));

        // A pallet label instead takes every unstored carton: A, B and C.
        ScanInto(cartonEdit(), QStringLiteral("PALL7"));
        QCOMPARE(FHandovers.size(), 4);
        QCOMPARE(FHandovers[3].barcode, QStringLiteral("PALL7"));
        QCOMPARE(FHandovers[3].cartoni, (QStringList{"A", "B", "C"}));

        // Stored under the closing code: the host is asked again for the next pallet.
        FHandovers[2].memorizzato();
        FHost->answerJson("/UscitaColli/InputCartone", R"({"Status":"2","ClosedPallets":4})");
        ScanInto(cartonEdit(), QStringLiteral("INCPL42"));
        // The fifth request is this closing code; the fourth was carton C.
        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 5);
        QCOMPARE(FHandovers.size(), 5);
        QCOMPARE(FHandovers[4].barcode, QStringLiteral("C"));
        // Once A and B are stored, only C is left for the new pallet.
        QCOMPARE(FHandovers[4].cartoni, QStringList{QStringLiteral("C")});
    }

    // A pallet stored under its label takes its cartons out of the next pallet too.
    void palletLabelStored_takesItsCartons()
    {
        toCartons(false);
        scanAccepted({"A", "B"});
        ScanInto(cartonEdit(), QStringLiteral("PALL7"));
        // The label scanned again while unstored: a new handover with the same cartons.
        ScanInto(cartonEdit(), QStringLiteral("PALL7"));
        QCOMPARE(FHandovers.size(), 2);
        QCOMPARE(FHandovers[1].cartoni, (QStringList{"A", "B"}));
        // Marks the relabelled pallet stored, which takes A and B out of the next one.
        FHandovers[1].memorizzato();

        scanAccepted({"C"});
        ScanInto(cartonEdit(), QStringLiteral("PALL8"));
        // PALL8 gets only the carton scanned after the stored pallet.
        QCOMPARE(FHandovers[2].cartoni, QStringList{QStringLiteral("C")});
    }

    // The pallet scanned again while its screen is open: that screen, with what the operator
    // typed, comes forward instead of a new one.
    void samePalletAgain_itsOpenScreenComesForward()
    {
        toCartons(false);
        scanAccepted({"A"});
        int created = 0;
        // A factory that returns real widgets, so the form can keep and bring forward its open
        // pallet screen; the counter shows how many were built.
        cartonForm()->SetCreaInsDatiPallet(
            [&created](QWidget *owner, const QStringList &, const QString &, std::function<void()>) {
                ++created;
                auto *screen = new QLineEdit(owner);
                screen->setObjectName(QStringLiteral("Pallet%1").arg(created));
                return screen;
            });
        ScanInto(cartonEdit(), QStringLiteral("PALL7"));
        // QPointer turns null if the form deletes this screen.
        QPointer<QWidget> first = cartonForm()->InsDatiPallet();
        QVERIFY(first);
        ScanInto(cartonEdit(), QStringLiteral("PALL7"));
        // No second screen is built for the same label.
        QCOMPARE(created, 1);
        QCOMPARE(cartonForm()->InsDatiPallet(), first.data());
        QVERIFY(first->isVisible());

        // A different label builds a new screen and the first one is deleted.
        ScanInto(cartonEdit(), QStringLiteral("PALL8"));
        QCOMPARE(created, 2);
        QVERIFY(!first);
        delete cartonForm()->InsDatiPallet();
    }

    // Closing the carton screen does not take an open pallet data screen with it: the carton
    // screen goes when that one closes.
    void closedWithPalletDataOpen_goesWhenItCloses()
    {
        toCartons(false);
        cartonForm()->SetCreaInsDatiPallet([](QWidget *owner, const QStringList &, const QString &, std::function<void()>) {
            return new QLineEdit(owner);
        });
        ScanInto(cartonEdit(), QStringLiteral("PALL7"));
        QPointer<QWidget> pallet = cartonForm()->InsDatiPallet();
        // Chiudi on the carton step while a pallet screen is open.
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        // Lets the close run through the event loop before visibility is checked.
        QTest::qWait(50);
        QVERIFY(FScreen && !FScreen->isVisible());
        QVERIFY(pallet && pallet->isVisible());
        pallet->close();
        // Closing the pallet screen lets the carton screen delete itself; QTRY_VERIFY waits for
        // the QPointer to clear.
        QTRY_VERIFY(!FScreen);
    }

    void closingCodeAnsweredOne_isAnOrdinaryCarton()
    {
        toCartons(false);
        // Under the default Status 1 reply, the closing code is just another carton in the grid.
        ScanInto(cartonEdit(), QStringLiteral("INCPL42"));
        QCOMPARE(grid()->rows(), QStringList{QStringLiteral("INCPL42")});
        QVERIFY(FHandovers.isEmpty());
    }

    void otherCodeAnsweredTwo_onlyUpdatesClosedPallets()
    {
        toCartons(false);
        scanAccepted({"A"});
        FHost->answerJson("/UscitaColli/InputCartone", R"({"Status":"2","ClosedPallets":8})");
        // INCPL43 is not the closing code these tests use for list SL42, so Status 2 only updates
        // ClosedPallets.
        ScanInto(cartonEdit(), QStringLiteral("INCPL43"));
        QCOMPARE(text(2, "LabelClosedPallets"), QStringLiteral("Closed pallets: 8"));
        QVERIFY(FHandovers.isEmpty());
        QVERIFY(messages().isEmpty());
    }

    void interrogaLista_showsThePendingCartons()
    {
        toCartons(false);
        QTest::mouseClick(buttonOf(FScreen, "ButtonInterrogaLista"), Qt::LeftButton);

        // The query sends only the list plus user and company.
        QCOMPARE(posted("/UscitaColli/InterrogaLista"), QByteArray(R"({"Lista":"SL42","UtenteId":7,"Ditta":"D01"})"));
        const QList<TUscitaColliInterrogaListaForm *> open = openDialogs<TUscitaColliInterrogaListaForm>();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0]->Lista, QStringLiteral("SL42"));
        const QAbstractItemModel *model = open[0]->findChild<QTableView *>(QStringLiteral("GridCartoni"))->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("C"));
        // Row 0 holds C and row 2 holds A's position P1: the dialog lists the host's rows in
        // reverse order.
        QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("P1"));
        // Closed here so cleanup finds no window left.
        open[0]->close();
    }

    void chiudi_onCartonStep_closesAtOnce()
    {
        toCartons(false);
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QTRY_VERIFY(!FScreen);
        // The carton step closes without asking any question.
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    void chiudi_onConfirmation_asksForAListChange_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closes");
        // Si goes back to the list page, and the screen stays open.
        QTest::newRow("Si") << QByteArray("ButtonSi") << false;
        QTest::newRow("No") << QByteArray("ButtonNo") << true;
    }
    void chiudi_onConfirmation_asksForAListChange()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, closes);
        open(false);
        ScanInto(edit("EditLista"), QStringLiteral("SL42"));

        // On the confirmation page, Chiudi asks whether to change list.
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        TTermInfoForm *question = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(question->LabelInfo()->text(), QStringLiteral("Effettuare un cambio lista?"));
        // The answer button is found by name in the question dialog.
        QTest::mouseClick(buttonOf(question, answer.constData()), Qt::LeftButton);

        if (closes) {
            QTRY_VERIFY(!FScreen);
            return;
        }
        QCOMPARE(page(), 0);
        // After Si the list edit is empty for a new scan, while the session still holds its list.
        QCOMPARE(edit("EditLista")->text(), QString());
        QVERIFY(FScreen->Sessione().Lista);
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    void chiudi_onListStep_closesAtOnce()
    {
        open(false);
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        // Nothing is confirmed yet, so the screen closes without a question.
        QTRY_VERIFY(!FScreen);
    }

    // Entering the carton step again starts a new table and counter.
    void reenteringTheCartonStep_startsAfresh()
    {
        toCartons(false);
        scanAccepted({"A"});
        // Called directly to enter the carton step again.
        FScreen->SituazioneUscitaColliCartone();
        QCOMPARE(counter(), QStringLiteral("0"));
        QCOMPARE(grid()->count(), 0);
        // The header label is cleared as well, until the next carton reply.
        QCOMPARE(text(2, "LabelCartoni"), QString());
        ScanInto(cartonEdit(), QStringLiteral("A"));
        // A, scanned before, reaches the host again: the duplicate check starts over too.
        QCOMPARE(requestsTo("/UscitaColli/InputCartone"), 2);
    }

private:
    // Creates the screen with no parent in plain or print mode and makes it active, so the focus
    // checks hold.
    void open(bool print)
    {
        FScreen = new TUscitaCartoniMainForm(nullptr, print);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);
        // The pallet data factory records each request in FHandovers and returns no screen.
        cartonForm()->SetCreaInsDatiPallet(
            [this](QWidget *, const QStringList &cartoni, const QString &barcode, std::function<void()> memorizzato) {
                FHandovers.append({barcode, cartoni, std::move(memorizzato)});
                return nullptr;
            });
    }
    // Scans list SL42 under init's replies and confirms with the button, so every carton test
    // starts on page 2 of a list with ColliSpa 0.
    void toCartons(bool print)
    {
        open(print);
        ScanInto(edit("EditLista"), QStringLiteral("SL42"));
        QTest::mouseClick(buttonOf(FScreen, "ButtonUscitaCartoni"), Qt::LeftButton);
        QCOMPARE(page(), 2);
    }
    // Restores the accepted reply first, since a test may have left a Status 2 reply in place.
    void scanAccepted(std::initializer_list<const char *> cartons)
    {
        FHost->answerJson("/UscitaColli/InputCartone", cartonAccepted);
        for (const char *c : cartons)
            ScanInto(cartonEdit(), QLatin1String(c));
    }
    // Pages of the stack: 0 list, 1 confirmation, 2 cartons.
    QWidget *pageWidget(int index) const
    {
        return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlUscitaColli"))->widget(index);
    }
    // Page 0's edit, the one the list is scanned into.
    QLineEdit *edit(const char *name) const { return edit(0, name); }
    QLineEdit *edit(int index, const char *name) const
    {
        return pageWidget(index)->findChild<QLineEdit *>(QLatin1String(name));
    }
    QLineEdit *cartonEdit() const { return edit(2, "EditCartone"); }
    QString text(int index, const char *name) const
    {
        return pageWidget(index)->findChild<QLabel *>(QLatin1String(name))->text();
    }
    TUscitaColliCartoneForm *cartonForm() const { return FScreen->findChild<TUscitaColliCartoneForm *>(); }
    ScannedCodesGrid *grid() const { return FScreen->findChild<ScannedCodesGrid *>(QStringLiteral("GridColli")); }
    // The counter button's text is the local carton count.
    QString counter() const { return buttonOf(FScreen, "ButtonContatore")->text(); }
    QPushButton *chiudi() const
    {
        // Matches only a direct child of the screen named ButtonChiudi.
        return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"), Qt::FindDirectChildrenOnly);
    }
    int page() const
    {
        return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlUscitaColli"))->currentIndex();
    }
    // Texts of every open info dialog; empty when none is open, which is how tests check that
    // nothing was shown.
    QStringList messages() const
    {
        QStringList texts;
        for (TTermInfoForm *dialog : openDialogs<TTermInfoForm>())
            texts.append(dialog->LabelInfo()->text());
        return texts;
    }
    // Paths of every request the host recorded, in the order they arrived.
    QByteArrayList targets() const
    {
        QByteArrayList list;
        for (const auto &r : FHost->requests())
            list.append(r.target);
        return list;
    }
    int requestsTo(const char *target) const { return FHost->requestsTo(target); }
    // Body of the last request to that path; empty when none was sent.
    QByteArray posted(const char *target) const { return FHost->lastBodyTo(target); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // Clears itself when the screen deletes itself on close, which the Chiudi tests wait for.
    QPointer<TUscitaCartoniMainForm> FScreen;
    // One entry per pallet data request, in order; cleared in init.
    QList<PalletHandover> FHandovers;
};

// Builds the application and runs each test slot between init and cleanup.
QTEST_MAIN(TestUscitaCartoni)
#include "tst_uscitacartoni.moc"
