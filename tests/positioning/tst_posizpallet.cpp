/*
 * Tests the pallet positioning screen against a loopback host that answers each route with canned
 * JSON. Each test opens a fresh screen after login, drives it through its scan edits and buttons,
 * and then checks four things: the request bodies the host received, the page of the stacked
 * widget, the focused edit and the dialogs left open. A scan always runs in two steps. A pallet
 * code on page 0 leads to page 1, and a position code there sends the pallet data and returns to
 * page 0. The helpers always read whichever screen FScreen points to, so a test with two screens
 * repoints it before using them.
 */
#include "ErrorDialogs.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "SettingsStore.h"
#include "TPosizPalletMainForm.h"
#include "TTermInfo7Form.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"
#include "ScanOutcomes.h"
#include "Scanner.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Default accepting answer for the pallet step. Every field shows up on a label or in a later
// request body, and ColliPresenti is 1234 so that the Italian digit grouping becomes visible.
const QByteArray palletAccepted = "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"D01\",\"SegnaPallet\":\"P0001\","
                                  "\"Posizione\":\"A0101\",\"Codice\":\"C9\",\"ColliPresenti\":1234,\"ColliAppartati\":2}";

} // namespace

// The operator scans a pallet, sees its data, scans its new position, and goes on with the
// next pallet; the host decides at each step.
class TestPosizPallet : public QObject
{
    Q_OBJECT

private slots:
    // Italian number formatting is what turns ColliPresenti 1234 into the "1.234" checked on the
    // pallet data labels.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void init()
    {
        // Every test starts with a new home, message recorder and host, so no answers or recorded
        // requests carry over from an earlier test.
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        // The stored Url points the application at the loopback host before login and before the
        // screen opens, so all of its requests land there.
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        // Both steps answer with acceptance by default. A test that needs a refusal or a failure
        // overrides the route before it scans.
        FHost->answerJson("/PosizPallet/InputPallet", palletAccepted);
        FHost->answerJson("/PosizPallet/InputPosiz", "{\"Status\":\"1\",\"Posizione\":\"EFG1HI\"}");
        // The company D01 given here is what every request body carries as Ditta.
        LogInForTest(QStringLiteral("D01"));
        open();
    }
    void cleanup()
    {
        // QPointer makes this a no-op when the test already closed or deleted the screen. The
        // screen goes before the host it talks to.
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        // Waits until every window, including dialogs closed with deferred deletion, is gone, so
        // none of them can take focus or a scan in the next test.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void palletAccepted_showsItsDataOnThePositionStep()
    {
        QCOMPARE(page(), 0);
        // Focus must already sit on the pallet edit when the screen opens, because the scanner
        // types into whatever has focus.
        QCOMPARE(QApplication::focusWidget(), edit("EditPallet"));

        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));

        // The pallet request carries only the scanned code, the user id and the login company.
        QCOMPARE(posted("/PosizPallet/InputPallet"),
                 QByteArray("{\"SegnaPallet\":\"P0001\",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(page(), 1);
        QCOMPARE(QApplication::focusWidget(), edit("EditPosiz"));
        QCOMPARE(text("Posizione_LabelDepositante"), QStringLiteral("Dep.:D01"));
        QCOMPARE(text("Posizione_LabelPallet"), QStringLiteral("Pallet:P0001"));
        QCOMPARE(text("Posizione_LabelPosizione"), QStringLiteral("Pos. Corr.:A0101"));
        QCOMPARE(text("Posizione_LabelColliPresenti"), QStringLiteral("Colli pres.:1.234"));
        QCOMPARE(text("Posizione_LabelColliAppartati"), QStringLiteral("Colli app.:2"));
        // Codice has no label of its own, so the session record is checked to prove it is kept for
        // the position request.
        QCOMPARE(FScreen->Sessione().Pallet->FCodice, QStringLiteral("C9"));
    }

    void positionAccepted_sendsPalletDataAndStartsNextCycle()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        ScanInto(edit("EditPosiz"), QStringLiteral("ABCDEFGHIJ12"));

        // The position request echoes the stored pallet answer back to the host, next to the
        // converted position "EFG1HI" returned by the host's answer.
        QCOMPARE(posted("/PosizPallet/InputPosiz"),
                 QByteArray("{\"Posiz\":\"EFG1HI\",\"Codice\":\"C9\",\"Depositante\":\"D01\",\"Segnapallet\":\"P0001\","
                            "\"Posizione\":\"A0101\",\"ColliPresenti\":1234,\"ColliAppartati\":2,\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(page(), 0);
        QCOMPARE(edit("EditPallet")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), edit("EditPallet"));
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        // The session keeps the position the host sent back, not the 12 characters that were
        // scanned.
        QCOMPARE(FScreen->Sessione().Posiz->FPosizione, QStringLiteral("EFG1HI"));
    }

    // The rows expect a 12-character code to become characters 5 to 7, a floor character, then
    // characters 8 and 9. The floor is the 11th character unless the 11th and 12th are both
    // letters. In that case the floor dialog asks for it and only its first character is used, so
    // "12" gives "1". Codes of any other length go out unchanged.
    void positionCode_isConvertedBeforeSending_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("floor"); // typed into the floor dialog; empty: no dialog
        QTest::addColumn<QString>("sent");

        QTest::newRow("floor digits") << "ABCDEFGHIJ12" << "" << "EFG1HI";
        QTest::newRow("letter then digit") << "ABCDEFGHIJK2" << "" << "EFGKHI";
        QTest::newRow("digit then letter") << "ABCDEFGHIJ1L" << "" << "EFG1HI";
        QTest::newRow("floor asked, one character") << "ABCDEFGHIJKL" << "3" << "EFG3HI";
        QTest::newRow("floor asked, two characters") << "ABCDEFGHIJKL" << "12" << "EFG1HI";
        QTest::newRow("11 characters") << "ABCDEFGHIJK" << "" << "ABCDEFGHIJK";
        QTest::newRow("13 characters") << "ABCDEFGHIJKLM" << "" << "ABCDEFGHIJKLM";
        QTest::newRow("short code") << "A12" << "" << "A12";
    }
    void positionCode_isConvertedBeforeSending()
    {
        QFETCH(QString, scanned);
        QFETCH(QString, floor);
        QFETCH(QString, sent);
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));

        ScanInto(edit("EditPosiz"), scanned);
        // While the floor dialog is open nothing must have been sent yet. The request only leaves
        // after the floor is scanned into the dialog.
        if (!floor.isEmpty()) {
            QCOMPARE(openDialogs<TTermInfo7Form>().size(), 1);
            QCOMPARE(requestsTo("/PosizPallet/InputPosiz"), 0);
            ScanInto(openDialogs<TTermInfo7Form>().constFirst()->EditPiano(), floor);
        }

        // QTRY is needed because after the dialog closes the request may be sent later in the
        // event loop, not within the scan call.
        QTRY_COMPARE(requestsTo("/PosizPallet/InputPosiz"), 1);
        // Only the start of the body is compared, because the rest is the pallet data already
        // covered by the earlier test.
        QVERIFY(posted("/PosizPallet/InputPosiz").startsWith(QByteArray("{\"Posiz\":\"" + sent.toLatin1() + "\",")));
        QCOMPARE(page(), 0);
    }

    void floorCancelled_sendsNothingAndEmptiesTheEdit()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        ScanInto(edit("EditPosiz"), QStringLiteral("ABCDEFGHIJKL"));
        TTermInfo7Form *floor = openDialogs<TTermInfo7Form>().constFirst();

        QTest::mouseClick(buttonOf(floor, "ButtonAnnulla"), Qt::LeftButton);

        QTRY_VERIFY(openDialogs<TTermInfo7Form>().isEmpty());
        QCOMPARE(requestsTo("/PosizPallet/InputPosiz"), 0);
        // Cancelling the floor keeps the position step and the pallet shown on it, so the operator
        // can simply scan the position again.
        QCOMPARE(page(), 1);
        QCOMPARE(edit("EditPosiz")->text(), QString());
        QCOMPARE(text("Posizione_LabelDepositante"), QStringLiteral("Dep.:D01"));
    }

    void refusal_clearsEditShowsMessageAndStays_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("pallet step") << 0;
        QTest::newRow("position step") << 1;
    }
    void refusal_clearsEditShowsMessageAndStays()
    {
        QFETCH(int, step);
        // The same refusal answer goes to whichever route the step uses. For step 1, the default
        // acceptance first moves the screen to page 1.
        const char *target = step == 0 ? "/PosizPallet/InputPallet" : "/PosizPallet/InputPosiz";
        if (step == 1)
            ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        FHost->answerJson(target, "{\"Status\":\"0\",\"Messaggio\":\"Codice sconosciuto\"}");
        QLineEdit *scanEdit = edit(step == 0 ? "EditPallet" : "EditPosiz");

        ScanInto(scanEdit, QStringLiteral("X1"));

        QCOMPARE(requestsTo(target), 1);
        // A refusal leaves the screen on the step it was scanned on, with the edit emptied and the
        // host's Messaggio shown in one info dialog.
        QCOMPARE(page(), step);
        QCOMPARE(scanEdit->text(), QString());
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), QStringLiteral("Codice sconosciuto"));
        // Nothing from a refused answer reaches the session record of that step.
        if (step == 0)
            QVERIFY(!FScreen->Sessione().Pallet);
        else
            QVERIFY(!FScreen->Sessione().Posiz);
    }

    // The scanner goes on while the refusal is on screen: the next code reaches the step's
    // edit whole and is sent as usual, and each refusal keeps its own message.
    void scanWhileRefusalShown_isSentWhole()
    {
        FHost->answerJson("/PosizPallet/InputPallet", "{\"Status\":\"0\",\"Messaggio\":\"Pallet sconosciuto\"}");
        // ScanIntoFocusedWindow types into the active window, so the screen itself must be active
        // before the first code.
        QTRY_COMPARE(QGuiApplication::focusWindow(), FScreen->windowHandle());

        ScanIntoFocusedWindow(QStringLiteral("P0009"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        ScanIntoFocusedWindow(QStringLiteral("P0010"));
        // A second refusal opens a second dialog rather than reusing the first one.
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 2);
        // Whichever window the window system has made active by now.
        QCoreApplication::processEvents();
        ScanIntoFocusedWindow(QStringLiteral("P0011"));

        QStringList sent;
        for (const auto &r : FHost->requests())
            if (r.target == "/PosizPallet/InputPallet")
                sent << QString::fromUtf8(r.body);
        // All three codes arrive intact and in order, even though the later ones were typed while
        // refusal dialogs were open.
        QCOMPARE(sent, QStringList({QStringLiteral("{\"SegnaPallet\":\"P0009\",\"UtenteId\":7,\"Ditta\":\"D01\"}"),
                                    QStringLiteral("{\"SegnaPallet\":\"P0010\",\"UtenteId\":7,\"Ditta\":\"D01\"}"),
                                    QStringLiteral("{\"SegnaPallet\":\"P0011\",\"UtenteId\":7,\"Ditta\":\"D01\"}")}));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 3);
        QCOMPARE(edit("EditPallet")->text(), QString());

        // Each message goes by its own "Ok", the others stay.
        const QPointer<TTermInfoForm> first = openDialogs<TTermInfoForm>().constFirst();
        QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("ButtonOk")), Qt::LeftButton);
        QTRY_VERIFY(!first);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 2);
    }

    // No answer object is no success: nothing stored, the step stays, and the operator reads why.
    void missingAnswer_isAFailedScan_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("ditta");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("shown");

        // Body and company decide the message. An empty or "null" body is sent and answered but
        // gives no answer object. An empty company sends no request at all, so the host is never
        // asked.
        const QString noAnswer = QStringLiteral("Nessuna risposta dal server: ripetere la lettura.");
        QTest::newRow("empty body") << QByteArray() << "D01" << 1 << noAnswer;
        QTest::newRow("null") << QByteArray("null") << "D01" << 1 << noAnswer;
        QTest::newRow("no company") << palletAccepted << "" << 0
                                    << "Nessuna ditta selezionata: scegliere la ditta dal menu (Cambio ditta) e ripetere la lettura.";
    }
    void missingAnswer_isAFailedScan()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, ditta);
        QFETCH(int, requests);
        QFETCH(QString, shown);
        // Logging in again replaces the D01 session from init with this row's company.
        LogInForTest(ditta);
        FHost->answerJson("/PosizPallet/InputPallet", body);

        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));

        QCOMPARE(requestsTo("/PosizPallet/InputPallet"), requests);
        QCOMPARE(page(), 0);
        QVERIFY(!FScreen->Sessione().Pallet);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), shown);
    }

    // A failed exchange ends the scan with an error in the top-level dialog; what was scanned
    // stays in the edit for another try.
    void transportFailure_showsErrorAndKeepsTheScan()
    {
        // The 500 answer with an HTML body makes the exchange fail at the transport, not as a
        // refusal from the host.
        FHost->answer("/PosizPallet/InputPallet", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        // Typed key by key and sent with Return, so that the edit's text can be checked to have
        // survived the failure.
        QTest::keyClicks(edit("EditPallet"), QStringLiteral("P0001"));

        QTest::keyClick(edit("EditPallet"), Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        // The dialog text is printed on failure so that a mismatch shows what was actually
        // reported.
        QVERIFY2(visibleErrorDialog()->text().contains(QStringLiteral("HTTP 500")), qPrintable(visibleErrorDialog()->text()));
        visibleErrorDialog()->close();
        QCOMPARE(edit("EditPallet")->text(), QStringLiteral("P0001"));
        QCOMPARE(page(), 0);
        QVERIFY(!FScreen->Sessione().Pallet);
    }

    // What the operator hears and sees after each scan of a cycle, with no code of the screen's
    // own: a taken pallet flashes the position edit the step moves on to, a refusal and a
    // failure flash the edit scanned into, and a taken position the next cycle's pallet edit.
    void eachScan_givesItsFeedback()
    {
        // ScanOutcomes records every outcome and flashed edit from its construction on, so it must
        // exist before the first scan.
        ScanOutcomes feedback;
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        FHost->answerJson("/PosizPallet/InputPosiz", "{\"Status\":\"0\",\"Messaggio\":\"Posizione occupata\"}");
        ScanInto(edit("EditPosiz"), QStringLiteral("ABCDEFGHIJ12"));
        FHost->answer("/PosizPallet/InputPosiz", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        ScanInto(edit("EditPosiz"), QStringLiteral("ABCDEFGHIJ12"));
        // A failure leaves its error dialog open and the scan in the edit. Both are cleared here
        // so the last scan starts on an empty edit.
        visibleErrorDialog()->close();
        edit("EditPosiz")->clear();
        FHost->answerJson("/PosizPallet/InputPosiz", "{\"Status\":\"1\",\"Posizione\":\"EFG1HI\"}");
        ScanInto(edit("EditPosiz"), QStringLiteral("ABCDEFGHIJ12"));

        // Four scans give four outcomes: the pallet accepted, then the position refused, failed
        // and finally accepted.
        QCOMPARE(feedback.outcomes(), (QList<ScanOutcome>{ScanOutcome::Accepted, ScanOutcome::Refused,
                                                          ScanOutcome::Failed, ScanOutcome::Accepted}));
        QCOMPARE(feedback.flashed(), (QStringList{"EditPosiz", "EditPosiz", "EditPosiz", "EditPallet"}));
    }

    void keysOtherThanEnter_sendNothing()
    {
        // A code longer than any real one, followed by Tab, must still send nothing. Only Return
        // submits.
        QTest::keyClicks(edit("EditPallet"), QStringLiteral("P00012345678901234567890"));
        QTest::keyClick(edit("EditPallet"), Qt::Key_Tab);
        QCOMPARE(requestsTo("/PosizPallet/InputPallet"), 0);
    }

    void annulla_returnsToPalletStepWithoutSending()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        // The screen's own Annulla on the position step drops the pallet without calling the
        // position route.
        QTest::mouseClick(FScreen->findChild<QPushButton *>(QStringLiteral("ButtonAnnulla")), Qt::LeftButton);
        QCOMPARE(page(), 0);
        QCOMPARE(requestsTo("/PosizPallet/InputPosiz"), 0);
    }

    void chiudi_onPalletStep_closesAtOnce()
    {
        // On the pallet step there is nothing to lose, so the screen closes without asking.
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QTRY_VERIFY(!FScreen);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    void chiudi_onPositionStep_asksForAPalletChange_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closes");
        // "Si" means the operator wants another pallet: the screen stays and goes back to an empty
        // pallet step. "No" closes it.
        QTest::newRow("Si") << QByteArray("ButtonSi") << false;
        QTest::newRow("No") << QByteArray("ButtonNo") << true;
    }
    void chiudi_onPositionStep_asksForAPalletChange()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, closes);
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        // A half-typed position, not sent, is what makes this the position step with work in
        // progress.
        QTest::keyClicks(edit("EditPosiz"), QStringLiteral("AB"));

        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        TTermInfoForm *question = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(question->LabelInfo()->text(), QStringLiteral("Effettuare un cambio pallet?"));
        QTest::mouseClick(buttonOf(question, answer.constData()), Qt::LeftButton);

        if (closes) {
            QTRY_VERIFY(!FScreen);
        } else {
            QCOMPARE(page(), 0);
            QCOMPARE(edit("EditPallet")->text(), QString());
            QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
        }
    }

    // Each screen moves its own pallet, whatever the other screens of the same workflow hold.
    void twoScreensOpen_eachMovesItsOwnPallet()
    {
        // open() overwrites FScreen, so the first screen is held in its own QPointer to be reached
        // again later.
        const QPointer<TPosizPalletMainForm> first = FScreen;
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        open();
        // The second screen's pallet gets a different answer, so that each position body can prove
        // which pallet data it carries.
        FHost->answerJson("/PosizPallet/InputPallet",
                          "{\"Status\":\"1\",\"Depositante\":\"D02\",\"SegnaPallet\":\"P0002\","
                          "\"Posizione\":\"B0202\",\"Codice\":\"C8\",\"ColliPresenti\":5,\"ColliAppartati\":0}");
        const QPointer<TPosizPalletMainForm> second = FScreen;
        ScanInto(edit("EditPallet"), QStringLiteral("P0002"));

        // The helpers read FScreen, and the scan goes to the active window, so both are switched
        // together.
        FScreen = first;
        QApplication::setActiveWindow(first);
        ScanInto(edit("EditPosiz"), QStringLiteral("A0102"));
        QCOMPARE(posted("/PosizPallet/InputPosiz"),
                 QByteArray("{\"Posiz\":\"A0102\",\"Codice\":\"C9\",\"Depositante\":\"D01\",\"Segnapallet\":\"P0001\","
                            "\"Posizione\":\"A0101\",\"ColliPresenti\":1234,\"ColliAppartati\":2,\"UtenteId\":7,\"Ditta\":\"D01\"}"));

        FScreen = second;
        QApplication::setActiveWindow(second);
        QCOMPARE(text("Posizione_LabelPallet"), QStringLiteral("Pallet:P0002"));
        ScanInto(edit("EditPosiz"), QStringLiteral("B0303"));
        // Ditta stays D01, the login company, even though the second pallet's Depositante is D02.
        QCOMPARE(posted("/PosizPallet/InputPosiz"),
                 QByteArray("{\"Posiz\":\"B0303\",\"Codice\":\"C8\",\"Depositante\":\"D02\",\"Segnapallet\":\"P0002\","
                            "\"Posizione\":\"B0202\",\"ColliPresenti\":5,\"ColliAppartati\":0,\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        // cleanup deletes only FScreen, which is the second screen by now, so the first is freed
        // here.
        delete first.data();
    }

    // Only a fault can reach the position step without a pallet: nothing is sent then, and
    // the operator starts again from the pallet.
    void positionWithoutPallet_sendsNothingAndGoesBackToThePallet()
    {
        // Forces the position step with no pallet in the session, a state that normal scanning
        // never reaches.
        FScreen->SituazionePosizPalletPosiz();
        ScanInto(edit("EditPosiz"), QStringLiteral("A0102"));

        QCOMPARE(requestsTo("/PosizPallet/InputPosiz"), 0);
        QCOMPARE(page(), 0);
        QCOMPARE(QApplication::focusWidget(), edit("EditPallet"));
    }

    void secondOpening_startsWithEmptySessionRecord()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P0001"));
        QVERIFY(FScreen->Sessione().Pallet);
        // Deleting the screen instead of closing it means the next open() must rebuild everything,
        // session record included.
        delete FScreen.data();

        open();

        QVERIFY(!FScreen->Sessione().Pallet);
        QVERIFY(!FScreen->Sessione().Posiz);
        QCOMPARE(page(), 0);
    }

private:
    void open()
    {
        // The screen has no parent, so it is a top-level window that cleanup has to delete itself.
        FScreen = new TPosizPalletMainForm(nullptr);
        FScreen->show();
        // Made active so that focus checks and scans typed into the focused window reach this
        // screen.
        QApplication::setActiveWindow(FScreen);
    }
    QLineEdit *edit(const char *name) const { return FScreen->findChild<QLineEdit *>(QLatin1String(name)); }
    QString text(const char *name) const { return FScreen->findChild<QLabel *>(QLatin1String(name))->text(); }
    QPushButton *chiudi() const
    {
        // Only a direct child of the form named ButtonChiudi matches, so a same-named button
        // deeper in the widget tree is not picked.
        return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"), Qt::FindDirectChildrenOnly);
    }
    int page() const
    {
        // Page 0 is the pallet step and page 1 the position step.
        return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlPosizPallet"))->currentIndex();
    }
    int requestsTo(const char *target) const { return FHost->requestsTo(target); }
    // Returns only the most recent body sent to the route, so tests that scan several times
    // compare the last request.
    QByteArray posted(const char *target) const { return FHost->lastBodyTo(target); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    QPointer<TPosizPalletMainForm> FScreen;
};

QTEST_MAIN(TestPosizPallet)
#include "tst_posizpallet.moc"
