/*
 * Drives the TRiposizColliMainForm screen, which has two pages: page 0 scans the pallet and page 1
 * scans the packages. A loopback host answers "/RiposizColli/InputPallet" and
 * "/RiposizColli/InputCollo". init sets those answers, logs in for D01 and opens the screen, so
 * each test starts on the pallet page. Tests type codes with ScanInto and then check the posted
 * bodies, page index, focus, labels, counter button, scanned-codes grid and TTermInfoForm dialogs.
 * The screen is held by a QPointer, so a test that closes it can wait for the pointer to read
 * null.
 */
#include "ErrorDialogs.h"
#include "CounterButton.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "ScannedCodesGrid.h"
#include "SettingsStore.h"
#include "TRiposizColliMainForm.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

namespace {

// A status "1" pallet answer naming depositor ROSSI and position BAIA01, with the given pallet
// code, code and lot requirement.
QByteArray palletAnswer(const char *segnaPallet, const char *codice, bool lotto)
{
    return QByteArray("{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"ROSSI\",\"SegnaPallet\":\"") + segnaPallet
           + "\",\"Posizione\":\"BAIA01\",\"Codice\":\"" + codice + "\",\"LottoObbligatorio\":"
           + (lotto ? "true" : "false") + "}";
}

// The exact package body: the barcode as scanned, the pallet data from the last pallet answer,
// empty document fields, the lot flag, and the session's user 7 and company D01. Its defaults
// match the pallet answer set in init.
QByteArray packageBody(const char *barcode, const char *segnaPallet = "P0001", const char *codice = "C9",
                       bool lotto = true)
{
    return QByteArray("{\"SegnaDoc\":\"\",\"SegnaPallet\":\"") + segnaPallet + "\",\"CodicePallet\":\"" + codice
           + "\",\"Barcode\":\"" + barcode
           + "\",\"ClienteDepositante\":\"ROSSI\",\"Posizione\":\"BAIA01\",\"NDdt\":\"\",\"DataDdt\":\"\","
             "\"ProdottoCollo\":\"\",\"RifDocSol\":\"\",\"LottoObbligatorio\":"
           + (lotto ? "true" : "false") + ",\"UtenteId\":7,\"Ditta\":\"D01\"}";
}

const QByteArray packageAccepted = "{\"Status\":\"1\",\"Messaggio\":\"Collo spostato\",\"Codice\":\"1\"}";

} // namespace

// The operator scans the target pallet, then the packages moved onto it; the host records
// each move, the screen counts and lists them and refuses one already listed.
class TestRiposizColli : public QObject
{
    Q_OBJECT

private slots:
    // All answers are in place before open(), since the screen already calls the host while
    // opening, as the first request checked in controlsCarryTheirNames shows.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        // Records message box texts so that tests can read the notice shown by the assisted-mode
        // buttons.
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/RiposizColli/InputPallet", palletAnswer("P0001", "C9", true));
        FHost->answerJson("/RiposizColli/InputCollo", packageAccepted);
        LogInForTest(QStringLiteral("D01"));
        open();
    }
    void cleanup()
    {
        // Deleting through the QPointer is a no-op once a test has closed the screen itself.
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        // Waits until every window, dialogs included, is gone, so that none of them carries over
        // into the next test.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void controlsCarryTheirNames()
    {
        QCOMPARE(FScreen->objectName(), QStringLiteral("RiposizColliMainForm"));
        QVERIFY(FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlInColli")));
        QCOMPARE(FScreen->findChild<QWidget *>(QStringLiteral("TabRiposizColliPallet"))
                     ->findChild<QWidget *>(QStringLiteral("RiposizColliPalletForm"))
                     ->findChild<QLabel *>(QStringLiteral("LabelTitolo"))
                     ->text(),
                 QStringLiteral("Selezionare un pallet per il riposiz. colli"));
        QCOMPARE(FScreen->findChild<QWidget *>(QStringLiteral("TabRiposizColliCollo"))
                     ->findChild<QWidget *>(QStringLiteral("RiposizColliColliForm"))
                     ->findChild<QLabel *>(QStringLiteral("LabelTitolo"))
                     ->text(),
                 QStringLiteral("Selezionare un collo da riposizionare"));
        // One button of this name on each page.
        QCOMPARE(FScreen->findChildren<QPushButton *>(QStringLiteral("ButtonModAssistitio")).size(), 2);
        QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Collo"));
        // The screen's texts are its situation's.
        QCOMPARE(FHost->requests().constFirst().body,
                 QByteArray("{\"Progetto\":532,\"Situazione\":11,\"UtenteId\":7,\"Ditta\":\"D01\"}"));
    }

    void palletAccepted_showsThePackageStep()
    {
        QCOMPARE(page(), 0);
        QCOMPARE(QApplication::focusWidget(), edit("EditPallet"));

        // The code goes to the host with its spaces and lower case unchanged; the pallet label
        // shows P0001, taken from the host's answer.
        ScanInto(edit("EditPallet"), QStringLiteral(" p0001 "));

        QCOMPARE(posted("/RiposizColli/InputPallet"),
                 QByteArray("{\"SegnaPallet\":\" p0001 \",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        // An accepted pallet turns to the package page, with focus on its edit and an empty
        // counter and grid.
        QCOMPARE(page(), 1);
        QCOMPARE(QApplication::focusWidget(), edit("EditCollo"));
        QCOMPARE(text("LabelDepositante"), QStringLiteral("Dep.: ROSSI"));
        QCOMPARE(text("LabelPallet"), QStringLiteral("Pallet: P0001"));
        QCOMPARE(counter()->text(), QStringLiteral("0"));
        QCOMPARE(grid()->count(), 0);
    }

    // Every package of a pallet goes with the pallet's data, its lot requirement as received.
    void packageAccepted_isSentWithThePalletCountedAndListed_data()
    {
        QTest::addColumn<bool>("lotto");
        QTest::newRow("lot required") << true;
        QTest::newRow("no lot") << false;
    }
    void packageAccepted_isSentWithThePalletCountedAndListed()
    {
        QFETCH(bool, lotto);
        // Replaces init's answer, so that the row's lot flag must reappear in every package body.
        FHost->answerJson("/RiposizColli/InputPallet", palletAnswer("P0001", "C9", lotto));
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));

        ScanInto(edit("EditCollo"), QStringLiteral("C-0001"));
        QCOMPARE(posted("/RiposizColli/InputCollo"), packageBody("C-0001", "P0001", "C9", lotto));
        ScanInto(edit("EditCollo"), QStringLiteral("c-0002"));
        QCOMPARE(posted("/RiposizColli/InputCollo"), packageBody("c-0002", "P0001", "C9", lotto));

        QCOMPARE(counter()->text(), QStringLiteral("2"));
        // The newest scan is listed first.
        QCOMPARE(grid()->rows(), (QStringList{QStringLiteral("c-0002"), QStringLiteral("C-0001")}));
        // An accepted scan clears the edit for the next code.
        QCOMPARE(edit("EditCollo")->text(), QString());
        QCOMPARE(page(), 1);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // Counts are plain decimals, also past a thousand.
    void counter_showsAPlainDecimal()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        // Setting 1233 and accepting one scan shows 1234, with no thousands separator.
        counter()->setValue(1233);
        ScanInto(edit("EditCollo"), QStringLiteral("C1"));
        QCOMPARE(counter()->text(), QStringLiteral("1234"));
    }

    void samePackageTwice_isRefusedWithoutAskingTheHost()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        ScanInto(edit("EditCollo"), QStringLiteral("C1"));

        ScanInto(edit("EditCollo"), QStringLiteral("C1"));

        // Only the first scan reached the host; the duplicate is refused from the list alone.
        QCOMPARE(requestsTo("/RiposizColli/InputCollo"), 1);
        QCOMPARE(edit("EditCollo")->text(), QString());
        QCOMPARE(dialogText(), QStringLiteral("Collo già sparato"));
        QCOMPARE(counter()->text(), QStringLiteral("1"));
        QCOMPARE(grid()->count(), 1);
    }

    // Case counts: c1 is another package than C1.
    void codeDifferingInCase_isNoDuplicate()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        ScanInto(edit("EditCollo"), QStringLiteral("C1"));
        // Both go to the host and are counted, since the list comparison is case-sensitive.
        ScanInto(edit("EditCollo"), QStringLiteral("c1"));
        QCOMPARE(requestsTo("/RiposizColli/InputCollo"), 2);
        QCOMPARE(counter()->text(), QStringLiteral("2"));
    }

    void refusal_clearsEditShowsMessageAndStays_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("pallet step") << 0;
        QTest::newRow("package step") << 1;
    }
    void refusal_clearsEditShowsMessageAndStays()
    {
        QFETCH(int, step);
        // Host path and edit follow the step, so that one body covers both refusals.
        const char *target = step == 0 ? "/RiposizColli/InputPallet" : "/RiposizColli/InputCollo";
        if (step == 1)
            ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        FHost->answerJson(target, "{\"Status\":\"0\",\"Messaggio\":\"Collo sconosciuto\"}");
        QLineEdit *scanEdit = edit(step == 0 ? "EditPallet" : "EditCollo");

        ScanInto(scanEdit, QStringLiteral("X1"));

        QCOMPARE(requestsTo(target), 1);
        QCOMPARE(page(), step);
        QCOMPARE(scanEdit->text(), QString());
        QCOMPARE(dialogText(), QStringLiteral("Collo sconosciuto"));
        if (step == 0) {
            // A refused pallet leaves the session without a pallet.
            QVERIFY(!FScreen->Sessione().Pallet);
        } else {
            QCOMPARE(counter()->text(), QStringLiteral("0"));
            QCOMPARE(grid()->count(), 0);
            // not listed: the next scan of it asks the host again
            closeDialogs();
            ScanInto(scanEdit, QStringLiteral("X1"));
            QCOMPARE(requestsTo(target), 2);
        }
    }

    // No answer object is no success: nothing stored or counted, and the operator reads why.
    void missingAnswer_isAFailedScan_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("pallet, empty body") << 0 << QByteArray();
        QTest::newRow("pallet, null") << 0 << QByteArray("null");
        QTest::newRow("package, empty body") << 1 << QByteArray();
        QTest::newRow("package, null") << 1 << QByteArray("null");
    }
    void missingAnswer_isAFailedScan()
    {
        QFETCH(int, step);
        QFETCH(QByteArray, body);
        if (step == 1)
            ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        // An empty body and a literal null both count as no answer.
        FHost->answerJson(step == 0 ? "/RiposizColli/InputPallet" : "/RiposizColli/InputCollo", body);

        ScanInto(edit(step == 0 ? "EditPallet" : "EditCollo"), QStringLiteral("X1"));

        QCOMPARE(page(), step);
        QCOMPARE(dialogText(), QStringLiteral("Nessuna risposta dal server: ripetere la lettura."));
        if (step == 0) {
            QVERIFY(!FScreen->Sessione().Pallet);
        } else {
            QCOMPARE(counter()->text(), QStringLiteral("0"));
            QCOMPARE(grid()->count(), 0);
        }
    }

    void transportFailure_showsErrorAndKeepsTheScan()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        FHost->answer("/RiposizColli/InputCollo", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        // Typed key by key and sent with Return, so the edit's text can be checked after the
        // failure.
        QTest::keyClicks(edit("EditCollo"), QStringLiteral("C1"));

        QTest::keyClick(edit("EditCollo"), Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        QVERIFY2(visibleErrorDialog()->text().contains(QStringLiteral("HTTP 500")), qPrintable(visibleErrorDialog()->text()));
        visibleErrorDialog()->close();

        // Unlike a refusal, a transport failure keeps the scanned text for another try, and counts
        // nothing.
        QCOMPARE(edit("EditCollo")->text(), QStringLiteral("C1"));
        QCOMPARE(counter()->text(), QStringLiteral("0"));
        QCOMPARE(grid()->count(), 0);
    }

    void keysOtherThanEnter_sendNothing()
    {
        QTest::keyClicks(edit("EditPallet"), QStringLiteral("P00012345678901234567890"));
        // Only Return sends a code; Tab after a long code posts nothing.
        QTest::keyClick(edit("EditPallet"), Qt::Key_Tab);
        QCOMPARE(requestsTo("/RiposizColli/InputPallet"), 0);
    }

    // The counter starts again in green; the list stays and still refuses what it holds.
    void counterButton_resetsInGreenAndKeepsTheList()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        ScanInto(edit("EditCollo"), QStringLiteral("C1"));
        ScanInto(edit("EditCollo"), QStringLiteral("C2"));
        // A stray character is left in the edit before the click and cleared by hand afterwards.
        QTest::keyClicks(edit("EditCollo"), QStringLiteral("C"));

        QTest::mouseClick(counter(), Qt::LeftButton);

        QCOMPARE(counter()->text(), QStringLiteral("0"));
        // Opaque green: red 0, green 128, blue 0.
        QCOMPARE(counter()->textColor(), QColor(0, 128, 0, 255));
        QCOMPARE(grid()->count(), 2);
        QCOMPARE(QApplication::focusWidget(), edit("EditCollo"));
        edit("EditCollo")->clear();
        ScanInto(edit("EditCollo"), QStringLiteral("C1"));
        QCOMPARE(dialogText(), QStringLiteral("Collo già sparato"));
        // Still two requests: after the reset the kept list refuses C1 without asking the host.
        QCOMPARE(requestsTo("/RiposizColli/InputCollo"), 2);
        closeDialogs();
        ScanInto(edit("EditCollo"), QStringLiteral("C3"));
        // The counter restarted at 0, so C3 shows 1 while the grid holds three codes.
        QCOMPARE(counter()->text(), QStringLiteral("1"));
    }

    void modAssistito_onlyShowsItsNotice_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("pallet step") << 0;
        QTest::newRow("package step") << 1;
    }
    void modAssistito_onlyShowsItsNotice()
    {
        QFETCH(int, step);
        if (step == 1)
            ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        // Counted before the click, so that the button is shown to add no request.
        const qsizetype before = FHost->requestCount();
        // Searched only in the current page, since each page has its own button of this name.
        auto *page = FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlInColli"))->currentWidget();

        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("ButtonModAssistitio")), Qt::LeftButton);

        QCOMPARE(FMessages->texts(), QStringList{QStringLiteral("Implementazione futura")});
        QCOMPARE(FHost->requestCount(), before);
        QCOMPARE(this->page(), step);
    }

    void chiudi_onPalletStep_closesAtOnce()
    {
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        // Waits for the QPointer to read null, that is for the form to be deleted.
        QTRY_VERIFY(!FScreen);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    void chiudi_onPackageStep_asksForAPalletChange_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Si") << QByteArray("ButtonSi") << false;
        QTest::newRow("No") << QByteArray("ButtonNo") << true;
    }
    void chiudi_onPackageStep_asksForAPalletChange()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, closes);
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));

        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QCOMPARE(dialogText(), QStringLiteral("Effettuare un cambio pallet?"));
        // A dialog's buttons are found by objectName: ButtonSi keeps the screen and goes back to
        // the pallet page, ButtonNo closes it.
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), answer.constData()), Qt::LeftButton);

        if (closes) {
            QTRY_VERIFY(!FScreen);
        } else {
            QCOMPARE(page(), 0);
            QCOMPARE(edit("EditPallet")->text(), QString());
            QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
        }
    }

    // After a change of pallet the list starts empty: a package moved before goes to the host
    // again, now with the new pallet.
    void newPallet_startsAnEmptyListAndCounter()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        ScanInto(edit("EditCollo"), QStringLiteral("C1"));
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonSi"), Qt::LeftButton);
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
        // The next pallet answer gives another pallet and code, so the new body can show both.
        FHost->answerJson("/RiposizColli/InputPallet", palletAnswer("P0002", "C8", true));

        ScanInto(edit("EditPallet"), QStringLiteral("P0002"));
        QCOMPARE(text("LabelPallet"), QStringLiteral("Pallet: P0002"));
        QCOMPARE(counter()->text(), QStringLiteral("0"));
        QCOMPARE(grid()->count(), 0);
        ScanInto(edit("EditCollo"), QStringLiteral("C1"));

        // C1, sent before the change, is accepted again because the list was emptied; its body now
        // carries P0002 and C8.
        QCOMPARE(requestsTo("/RiposizColli/InputCollo"), 2);
        QCOMPARE(posted("/RiposizColli/InputCollo"), packageBody("C1", "P0002", "C8"));
        QCOMPARE(counter()->text(), QStringLiteral("1"));
    }

    // A code longer than the table's 64 characters is kept whole: a shortened one would let the
    // same package through twice.
    void longCode_isKeptWhole()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        // 65 characters: 64 sevens and an A.
        const QString code = QString(64, u'7') + u'A';
        ScanInto(edit("EditCollo"), code);
        QCOMPARE(grid()->rows(), QStringList{code});
        // Differs only in the 65th character, so both codes must reach the host as different
        // packages.
        ScanInto(edit("EditCollo"), QString(64, u'7') + u'B');
        QCOMPARE(requestsTo("/RiposizColli/InputCollo"), 2);
    }

    void secondOpening_startsWithEmptySessionRecord()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        QVERIFY(FScreen->Sessione().Pallet);
        // A second screen opened after deleting the first has no pallet in its session record and
        // starts on page 0.
        delete FScreen.data();

        open();

        QVERIFY(!FScreen->Sessione().Pallet);
        QCOMPARE(page(), 0);
    }

private:
    void open()
    {
        // Shown and made the active window, so that focus checks and simulated keys reach it.
        FScreen = new TRiposizColliMainForm(nullptr);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);
    }
    QLineEdit *edit(const char *name) const { return FScreen->findChild<QLineEdit *>(QLatin1String(name)); }
    QString text(const char *name) const { return FScreen->findChild<QLabel *>(QLatin1String(name))->text(); }
    CounterButton *counter() const { return FScreen->findChild<CounterButton *>(QStringLiteral("ButtonContatore")); }
    ScannedCodesGrid *grid() const { return FScreen->findChild<ScannedCodesGrid *>(QStringLiteral("GridColli")); }
    QPushButton *chiudi() const
    {
        // Only the screen's direct children are searched.
        return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"), Qt::FindDirectChildrenOnly);
    }
    int page() const { return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlInColli"))->currentIndex(); }
    // The one dialog up, and its text.
    QString dialogText() const
    {
        const auto dialogs = openDialogs<TTermInfoForm>();
        // With no dialog or several, this returns "<n dialogs>", so a failed compare shows the
        // count.
        return dialogs.size() == 1 ? dialogs.constFirst()->LabelInfo()->text() : QStringLiteral("<%1 dialogs>").arg(dialogs.size());
    }
    void closeDialogs()
    {
        // Clicks Ok on each dialog, waits until all are gone, then reactivates the screen so that
        // keys go back to its edits.
        for (TTermInfoForm *dialog : openDialogs<TTermInfoForm>())
            QTest::mouseClick(buttonOf(dialog, "ButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
        QApplication::setActiveWindow(FScreen);
    }
    int requestsTo(const char *target) const { return FHost->requestsTo(target); }
    QByteArray posted(const char *target) const { return FHost->lastBodyTo(target); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // Turns null when the form is deleted, including when it deletes itself after Chiudi.
    QPointer<TRiposizColliMainForm> FScreen;
};

// QTEST_MAIN creates a QApplication, which the widgets and dialogs need.
QTEST_MAIN(TestRiposizColli)
#include "tst_riposizcolli.moc"
