/*
 * Drives the pallet-check screen through its two pages, pallet scan then package scan, against a
 * loopback host that returns canned JSON for each path. The tests check the bodies posted, the
 * counter, the package grid, the info dialogs and the work journal. init writes the host's Url
 * setting and registers a default answer for each of the four paths before logging in and building
 * the form. A test replaces one answer with answerJson just before the action that should get it.
 * The private helpers look up controls by object name on each call and read the last body the host
 * received on a path. cleanup deletes the form, resets the fakes and waits until no top-level
 * window is left.
 */
#include "ErrorDialogs.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "ScannedCodesGrid.h"
#include "SettingsStore.h"
#include "TControlloPalletMainForm.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"
#include "JournalTexts.h"
#include "WorkJournal.h"

#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

namespace {

// Default pallet answer, in which the host's pallet number differs from the scanned barcode: the
// label shows the barcode, while the session keeps the number that later requests send;
// TotaleColliPallet 12 is the counter's denominator.
const QByteArray palletFound = "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"ROSSI\",\"Pallet\":\"100001\","
                               "\"Posizione\":\"BAIA01\",\"BarcodePallet\":\"P1001\",\"TotaleColliPallet\":12}";

// Expected body of a package check: the scanned code followed by the pallet number from the host's
// answer, not the barcode; for "A" it is
// {"Collo":"A","Pallet":"100001","UtenteId":7,"Ditta":"D01"}.
QByteArray packageBody(const char *collo)
{
    return QByteArray("{\"Collo\":\"") + collo + "\",\"Pallet\":\"100001\",\"UtenteId\":7,\"Ditta\":\"D01\"}";
}

} // namespace

// The operator scans a pallet and each package on it; the host confirms each one, the screen
// counts them against the pallet's total, and "Fine" asks the host for the verdict.
class TestControlloPallet : public QObject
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
        FHost->answerJson("/ControlloColli/ControlloPallet", palletFound);
        // By default each package is confirmed, so each new scan is counted unless a test replaces
        // this answer.
        FHost->answerJson("/ControlloColli/ControlloPalletCollo", "{\"Status\":\"1\",\"Messaggio\":\"ok\"}");
        FHost->answerJson("/ControlloColli/ControlloPalletColloFine",
                          "{\"Status\":\"1\",\"Messaggio\":\"Pallet completo\"}");
        LogInForTest(QStringLiteral("D01"));
        // Parentless, so it is a top-level window that cleanup deletes; the QPointer turns null if
        // the form deletes itself.
        FScreen = new TControlloPalletMainForm(nullptr);
        FScreen->show();
        // The active window is needed for the focus checks to pass.
        QApplication::setActiveWindow(FScreen);
    }
    void cleanup()
    {
        // A null QPointer, left by a test that closed the form, makes this delete do nothing.
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        // Polls until deferred deletions have run, so a window left open fails here rather than in
        // the next test.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void palletFound_showsThePackageStep()
    {
        QCOMPARE(FScreen->windowTitle(), QStringLiteral("Controllo pallet"));
        // The request sent on opening, compared byte for byte including field order.
        QCOMPARE(FHost->requests().constFirst().body,
                 QByteArray("{\"Progetto\":532,\"Situazione\":16,\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        // Page 0 is the pallet step and page 1 the package step.
        QCOMPARE(page(), 0);
        QCOMPARE(QApplication::focusWidget(), edit("EditPallet"));

        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));

        QCOMPARE(posted("/ControlloColli/ControlloPallet"),
                 QByteArray("{\"Pallet\":\"P1001\",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(page(), 1);
        QCOMPARE(QApplication::focusWidget(), edit("EditCollo"));
        QCOMPARE(text("LabelDepositante"), QStringLiteral("Depositante: ROSSI"));
        QCOMPARE(text("LabelPallet"), QStringLiteral("Pallet: P1001"));
        // Counter starts at 0 over the pallet total of 12 from the answer.
        QCOMPARE(text("LabelCounter"), QStringLiteral("0/12"));
        // The session keeps the host's pallet number, which the package and end requests carry.
        QCOMPARE(FScreen->Sessione().Pallet->FPallet, QStringLiteral("100001"));
    }

    void palletRefused_clearsTheEditAndStays()
    {
        FHost->answerJson("/ControlloColli/ControlloPallet", "{\"Status\":\"0\",\"Messaggio\":\"Pallet sconosciuto\"}");
        ScanInto(edit("EditPallet"), QStringLiteral("P9"));
        // A refused pallet keeps the screen on the pallet step, empties the edit, shows the host's
        // message and stores no pallet.
        QCOMPARE(page(), 0);
        QCOMPARE(edit("EditPallet")->text(), QString());
        QCOMPARE(dialogText(), QStringLiteral("Pallet sconosciuto"));
        QVERIFY(!FScreen->Sessione().Pallet);
    }

    void packagesAccepted_areCountedAgainstTheTotal()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));

        ScanInto(edit("EditCollo"), QStringLiteral("A"));
        // Each confirmed scan posts its own request; posted returns the last body sent to the
        // path.
        QCOMPARE(posted("/ControlloColli/ControlloPalletCollo"), packageBody("A"));
        ScanInto(edit("EditCollo"), QStringLiteral("B"));
        QCOMPARE(posted("/ControlloColli/ControlloPalletCollo"), packageBody("B"));

        QCOMPARE(text("LabelCounter"), QStringLiteral("2/12"));
        // The grid lists the newest code first: B was scanned after A but comes first.
        QCOMPARE(grid()->rows(), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
        QCOMPARE(edit("EditCollo")->text(), QString());
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    void packageScannedAgain_isRefusedWithoutAskingTheHost()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        ScanInto(edit("EditCollo"), QStringLiteral("A"));

        // Same code a second time.
        ScanInto(edit("EditCollo"), QStringLiteral("A"));

        // Only one request reached the host, so the repeat was refused by the screen itself.
        QCOMPARE(requestsTo("/ControlloColli/ControlloPalletCollo"), 1);
        QCOMPARE(dialogText(), QStringLiteral("Collo già sparato"));
        // The repeat leaves the counter at 1 and still empties the edit.
        QCOMPARE(text("LabelCounter"), QStringLiteral("1/12"));
        QCOMPARE(edit("EditCollo")->text(), QString());
    }

    // Refused or unanswered: not counted, not listed, and asked again at the next scan.
    void packageNotConfirmed_isNeitherCountedNorListed_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refusal") << QByteArray("{\"Status\":\"0\",\"Messaggio\":\"Collo di un altro pallet\"}")
                                 << "Collo di un altro pallet";
        QTest::newRow("null") << QByteArray("null") << "Nessuna risposta dal server: ripetere la lettura.";
    }
    void packageNotConfirmed_isNeitherCountedNorListed()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        // Set after the pallet scan, so only the package check receives this answer.
        FHost->answerJson("/ControlloColli/ControlloPalletCollo", body);

        ScanInto(edit("EditCollo"), QStringLiteral("A"));

        // Refusals show the host's message; a JSON null shows the fixed no-answer text.
        QCOMPARE(dialogText(), shown);
        QCOMPARE(text("LabelCounter"), QStringLiteral("0/12"));
        QCOMPARE(grid()->count(), 0);
        QCOMPARE(edit("EditCollo")->text(), QString());
        // Scanning the same code again reaches the host a second time, so an unconfirmed code is
        // not held as already scanned.
        ScanInto(edit("EditCollo"), QStringLiteral("A"));
        QCOMPARE(requestsTo("/ControlloColli/ControlloPalletCollo"), 2);
    }

    void transportFailure_showsErrorAndKeepsTheScan()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        // HTTP 500 with an HTML body stands for a transport failure.
        FHost->answer("/ControlloColli/ControlloPalletCollo",
                      LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        // Typing and Return are sent as separate steps so the edit's text can be checked after the
        // error dialog.
        QTest::keyClicks(edit("EditCollo"), QStringLiteral("A"));

        QTest::keyClick(edit("EditCollo"), Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        QVERIFY2(visibleErrorDialog()->text().contains(QStringLiteral("HTTP 500")), qPrintable(visibleErrorDialog()->text()));
        visibleErrorDialog()->close();

        // The scan stays in the edit for another try and nothing is counted.
        QCOMPARE(edit("EditCollo")->text(), QStringLiteral("A"));
        QCOMPARE(text("LabelCounter"), QStringLiteral("0/12"));
    }

    // The list goes newest first, as the table shows it; an empty table sends an empty list.
    void fine_sendsEveryListedPackage_data()
    {
        QTest::addColumn<QStringList>("scanned");
        QTest::addColumn<QByteArray>("colli");
        // With nothing scanned, Colli is sent as an empty array rather than left out.
        QTest::newRow("none") << QStringList() << QByteArray("[]");
        // A, B, C scanned in that order are sent as C, B, A, the grid's order.
        QTest::newRow("A, B, C") << QStringList{"A", "B", "C"} << QByteArray("[\"C\",\"B\",\"A\"]");
    }
    void fine_sendsEveryListedPackage()
    {
        QFETCH(QStringList, scanned);
        QFETCH(QByteArray, colli);
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        for (const QString &code : scanned)
            ScanInto(edit("EditCollo"), code);
        // Text typed but not confirmed is not in the list sent, and pressing Fine empties the
        // edit.
        QTest::keyClicks(edit("EditCollo"), QStringLiteral("half"));

        QTest::mouseClick(fine(), Qt::LeftButton);

        // Colli comes first, followed by the host's pallet number, not the barcode.
        QCOMPARE(posted("/ControlloColli/ControlloPalletColloFine"),
                 QByteArray("{\"Colli\":") + colli + ",\"Pallet\":\"100001\",\"UtenteId\":7,\"Ditta\":\"D01\"}");
        QCOMPARE(edit("EditCollo")->text(), QString());
    }

    // The verdict: confirmed, the next pallet; the table starts empty on the next pallet.
    void fineAccepted_showsTheVerdictThenTheNextPallet()
    {
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        ScanInto(edit("EditCollo"), QStringLiteral("A"));

        QTest::mouseClick(fine(), Qt::LeftButton);

        QCOMPARE(dialogText(), QStringLiteral("Pallet completo"));
        TTermInfoForm *verdict = openDialogs<TTermInfoForm>().constFirst();
        // Only Ok is shown: the verdict is information, not a question.
        QVERIFY(buttonOf(verdict, "ButtonOk")->isVisible());
        QVERIFY(!buttonOf(verdict, "ButtonSi")->isVisible());
        // It reports what was done: the information sign, not the warning of a refusal.
        QVERIFY(controlOf<QLabel>(verdict, QStringLiteral("ImageInfo"))->isVisible());
        QVERIFY(!controlOf<QLabel>(verdict, QStringLiteral("ImageAvviso"))->isVisible());
        // The screen waits on the package step until Ok is pressed; Ok then returns to the pallet
        // step with an empty edit.
        QCOMPARE(page(), 1);
        QTest::mouseClick(buttonOf(verdict, "ButtonOk"), Qt::LeftButton);
        QCOMPARE(page(), 0);
        QCOMPARE(edit("EditPallet")->text(), QString());

        // The same pallet scanned again starts at 0/12 with an empty grid, so the earlier round's
        // list is not carried over.
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        QCOMPARE(text("LabelCounter"), QStringLiteral("0/12"));
        QCOMPARE(grid()->count(), 0);
    }

    // A refused end is asked as a question: "Si" goes to the next pallet, "No" keeps the list
    // and the count so the missing packages can be scanned.
    void fineRefused_asksWhetherToLeave_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("page");
        // Si goes back to the pallet step and No stays on the package step.
        QTest::newRow("Si") << QByteArray("ButtonSi") << 0;
        QTest::newRow("No") << QByteArray("ButtonNo") << 1;
    }
    void fineRefused_asksWhetherToLeave()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, page);
        FHost->answerJson("/ControlloColli/ControlloPalletColloFine",
                          "{\"Status\":\"0\",\"Messaggio\":\"Mancano 10 colli: uscire?\"}");
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        ScanInto(edit("EditCollo"), QStringLiteral("A"));
        ScanInto(edit("EditCollo"), QStringLiteral("B"));

        QTest::mouseClick(fine(), Qt::LeftButton);
        QCOMPARE(dialogText(), QStringLiteral("Mancano 10 colli: uscire?"));
        // buttonOf takes a char pointer, hence constData on the column's bytes.
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), answer.constData()), Qt::LeftButton);

        // this-> is needed because the fetched local page hides the member function of the same
        // name.
        QCOMPARE(this->page(), page);
        if (page == 1) {
            // After No the two earlier packages still count, and a new scan takes the counter from
            // 2 to 3.
            QCOMPARE(text("LabelCounter"), QStringLiteral("2/12"));
            QCOMPARE(grid()->count(), 2);
            ScanInto(edit("EditCollo"), QStringLiteral("C"));
            QCOMPARE(text("LabelCounter"), QStringLiteral("3/12"));
        }
    }

    void fineUnanswered_keepsTheList()
    {
        // An empty body at the end is treated as no answer; the step, grid and counter stay as
        // they were.
        FHost->answerJson("/ControlloColli/ControlloPalletColloFine", "");
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        ScanInto(edit("EditCollo"), QStringLiteral("A"));

        QTest::mouseClick(fine(), Qt::LeftButton);

        QCOMPARE(dialogText(), QStringLiteral("Nessuna risposta dal server: ripetere la lettura."));
        QCOMPARE(page(), 1);
        QCOMPARE(grid()->count(), 1);
        QCOMPARE(text("LabelCounter"), QStringLiteral("1/12"));
    }

    void chiudi_onPackageStep_asksForAPalletChange_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closes");
        // Si means a pallet change, which returns to the pallet step with the form still open,
        // while No closes the form.
        QTest::newRow("Si") << QByteArray("ButtonSi") << false;
        QTest::newRow("No") << QByteArray("ButtonNo") << true;
    }
    void chiudi_onPackageStep_asksForAPalletChange()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, closes);
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));

        QTest::mouseClick(chiudi(), Qt::LeftButton);
        // On the package step Chiudi asks this question instead of closing.
        QCOMPARE(dialogText(), QStringLiteral("Effettuare un cambio pallet?"));
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), answer.constData()), Qt::LeftButton);

        if (closes) {
            // Waits until the form has been destroyed and the QPointer is null.
            QTRY_VERIFY(!FScreen);
        } else {
            QCOMPARE(page(), 0);
            QCOMPARE(edit("EditPallet")->text(), QString());
        }
    }

    // The package list is in the journal as it grows, until the host has it or the operator gives
    // it up; "No" to a refused end keeps it, since the operator goes on scanning.
    void packageList_isJournalledUntilSentOrGivenUp_data()
    {
        QTest::addColumn<QByteArray>("fineAnswer");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("left");
        // An empty answer column means no dialog button is clicked after the first button.
        const QByteArray accepted = "{\"Status\":\"1\",\"Messaggio\":\"Pallet completo\"}";
        const QByteArray refused = "{\"Status\":\"0\",\"Messaggio\":\"Mancano 10 colli: uscire?\"}";
        const QStringList none;
        const QStringList both{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("Fine accepted") << accepted << QByteArray("ButtonFine") << QByteArray() << none;
        QTest::newRow("Fine refused, Si") << refused << QByteArray("ButtonFine") << QByteArray("ButtonSi") << none;
        // Only No to a refusal and an unanswered end leave A and B in the journal.
        QTest::newRow("Fine refused, No") << refused << QByteArray("ButtonFine") << QByteArray("ButtonNo") << both;
        QTest::newRow("Fine unanswered") << QByteArray() << QByteArray("ButtonFine") << QByteArray() << both;
        // Closing after a pallet change or leaving both give the list up, so the journal is
        // emptied.
        QTest::newRow("Chiudi, cambio pallet") << accepted << QByteArray("ButtonChiudi") << QByteArray("ButtonSi")
                                               << none;
        QTest::newRow("Chiudi, esci") << accepted << QByteArray("ButtonChiudi") << QByteArray("ButtonNo") << none;
    }
    void packageList_isJournalledUntilSentOrGivenUp()
    {
        QFETCH(QByteArray, fineAnswer);
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, left);
        FHost->answerJson("/ControlloColli/ControlloPalletColloFine", fineAnswer);
        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        ScanInto(edit("EditCollo"), QStringLiteral("A"));
        ScanInto(edit("EditCollo"), QStringLiteral("B"));
        // The journal holds the confirmed packages in scan order, oldest first, unlike the grid.
        QCOMPARE(JournalledTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

        QTest::mouseClick(button == "ButtonFine" ? fine() : chiudi(), Qt::LeftButton);
        // A second click answers the dialog raised by Fine or Chiudi.
        if (!answer.isEmpty())
            QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), answer.constData()),
                              Qt::LeftButton);

        QCOMPARE(JournalledTexts(), left);
    }

    // A journal that cannot be used costs the check nothing: the operator is told once, and the
    // packages are checked, counted and sent as ever.
    void journalUnusable_toldOnceAndTheCheckGoesOn_data()
    {
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("damaged file") << false;
        QTest::newRow("folder taken by a file") << true;
    }
    void journalUnusable_toldOnceAndTheCheckGoesOn()
    {
        QFETCH(bool, folderIsAFile);
        // The blocker either overwrites the journal file with 4096 bytes of 'x' or puts a plain
        // file where its folder should be; either way the journal cannot be used.
        const QString file = TerminalJournal().file();
        QFile blocker(folderIsAFile ? QFileInfo(file).absolutePath() : file);
        // Creates the blocker's parent folder so the open below can succeed.
        QVERIFY(QDir().mkpath(QFileInfo(blocker.fileName()).absolutePath()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write(QByteArray(4096, 'x'));
        blocker.close();

        ScanInto(edit("EditPallet"), QStringLiteral("P1001"));
        // The warning already comes at the pallet scan and must be dismissed with Ok before the
        // packages are scanned.
        QVERIFY2(dialogText().startsWith(QStringLiteral("Il lavoro non viene salvato sul terminale")),
                 qPrintable(dialogText()));
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonOk"), Qt::LeftButton);
        ScanInto(edit("EditCollo"), QStringLiteral("A"));
        ScanInto(edit("EditCollo"), QStringLiteral("B"));

        // No further dialog after two more scans: the operator is told just once.
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        QCOMPARE(text("LabelCounter"), QStringLiteral("2/12"));
        QTest::mouseClick(fine(), Qt::LeftButton);
        // The end request carries both packages, newest first, as when the journal works.
        QCOMPARE(posted("/ControlloColli/ControlloPalletColloFine"),
                 QByteArray("{\"Colli\":[\"B\",\"A\"],\"Pallet\":\"100001\",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
    }

    void chiudi_onPalletStep_closesAtOnce()
    {
        // On the pallet step Chiudi closes the form with no question.
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QTRY_VERIFY(!FScreen);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

private:
    QLineEdit *edit(const char *name) const { return FScreen->findChild<QLineEdit *>(QLatin1String(name)); }
    QString text(const char *name) const { return FScreen->findChild<QLabel *>(QLatin1String(name))->text(); }
    ScannedCodesGrid *grid() const { return FScreen->findChild<ScannedCodesGrid *>(QStringLiteral("GridColli")); }
    QPushButton *fine() const { return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonFine")); }
    QPushButton *chiudi() const
    {
        // Direct children only, so a button of the same name deeper in the form is not matched.
        return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"), Qt::FindDirectChildrenOnly);
    }
    int page() const
    {
        // The stacked widget's current index gives the step: 0 for the pallet, 1 for packages.
        return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlControlloPallet"))->currentIndex();
    }
    QString dialogText() const
    {
        const auto dialogs = openDialogs<TTermInfoForm>();
        // When there is not exactly one dialog, returns a text such as "<2 dialogs>", so a
        // comparison fails showing the count.
        return dialogs.size() == 1 ? dialogs.constFirst()->LabelInfo()->text()
                                   : QStringLiteral("<%1 dialogs>").arg(dialogs.size());
    }
    int requestsTo(const char *target) const { return FHost->requestsTo(target); }
    // Last body the host received on this path.
    QByteArray posted(const char *target) const { return FHost->lastBodyTo(target); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // A QPointer so tests can see when the form has deleted itself.
    QPointer<TControlloPalletMainForm> FScreen;
};

// QTEST_MAIN creates the QApplication the widgets need; the moc include builds this class's
// Q_OBJECT code.
QTEST_MAIN(TestControlloPallet)
#include "tst_controllopallet.moc"
