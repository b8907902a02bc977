/*
 * Drives the floor dialog and the general input box as an operator would, by keys and touches,
 * over a hand-held-sized screen made new for each test. Each callback appends a Report of the
 * result it got, the edit's text and whether its dialog was still visible at that moment, so a
 * test can tell whether the dialog closed before calling back. Refusal messages are collected by a
 * RecordingMessageBox and read back from it as texts.
 */
#include "Controls.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "TInputBoxMultiDeviceForm.h"
#include "TTermInfo7Form.h"
#include "Touch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// What a callback saw when it was called.
struct Report
{
    // Stays -1 unless the callback passes a result; the input box's callback takes none, so its
    // reports set 0.
    int result = -1;
    QString text;          // of the dialog's edit
    // Read at the time of the call: false means the dialog was already hidden when its callback
    // ran.
    bool dialogShown = false;
};

} // namespace

// The small input windows: the floor of a storage position and the general input box.
class TestInputDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Reports and the message recorder are renewed so that one test's answers cannot show up in
    // the next.
    void init()
    {
        FReports.clear();
        FMessages = std::make_unique<RecordingMessageBox>();
        FScreen = handHeldScreen();
    }
    void cleanup()
    {
        // The screen goes first, taking the dialogs parented to it, then the recorder; QTRY lets
        // the event loop run until no top-level window is left.
        FScreen.reset();
        FMessages.reset();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void floor_opensCentredWithFocusInFloor()
    {
        TTermInfo7Form *dialog = showFloor();

        QCOMPARE(dialog->size(), QSize(246, 168));
        // Within one pixel, since halving an odd difference between the two sizes can round either
        // way.
        QVERIFY(qAbs(dialog->geometry().center().x() - FScreen->geometry().center().x()) <= 1);
        QVERIFY(qAbs(dialog->geometry().center().y() - FScreen->geometry().center().y()) <= 1);
        // No close button on the frame: the dialog goes only through Annulla or Ok.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(controlOf<QLabel>(dialog, QStringLiteral("HeaderLabel"))->text(), QStringLiteral("Avviso"));
        QCOMPARE(controlOf<QLabel>(dialog, QStringLiteral("Label1"))->text(), QStringLiteral("Inserire il piano:"));
        QPushButton *annulla = buttonOf(dialog, "ButtonAnnulla");
        QPushButton *ok = buttonOf(dialog, "ButtonOk");
        QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QVERIFY(annulla->x() < ok->x());
        QVERIFY(isTouchable(annulla));
        QVERIFY(isTouchable(ok));
        QVERIFY(isTouchable(dialog->EditPiano()));
        QTRY_VERIFY(dialog->EditPiano()->hasFocus());
    }

    void floor_acceptedOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("floor");   // reported with 6; empty when refused
        QTest::addColumn<QString>("message"); // shown when refused
        // A single character gets a trailing 0, so "3" is reported as "30" and "B" as "B0"; more
        // than two characters, or none, are refused with the row's message, whether confirmed by
        // Ok or by Enter.
        QTest::newRow("one character is completed") << "3" << false << "30" << "";
        QTest::newRow("one character, Enter") << "B" << true << "B0" << "";
        QTest::newRow("two characters") << "12" << false << "12" << "";
        QTest::newRow("two characters, Enter") << "12" << true << "12" << "";
        QTest::newRow("three characters") << "123" << false << "" << "Il piano non può superare i 2 caratteri";
        QTest::newRow("three characters, Enter") << "123" << true << "" << "Il piano non può superare i 2 caratteri";
        QTest::newRow("empty") << "" << false << "" << "Specificare il piano";
        QTest::newRow("empty, Enter") << "" << true << "" << "Specificare il piano";
    }
    void floor_acceptedOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, floor);
        QFETCH(QString, message);
        const QPointer<TTermInfo7Form> dialog = showFloor();
        QTRY_VERIFY(dialog->EditPiano()->hasFocus());

        QTest::keyClicks(dialog->EditPiano(), typed);
        if (byEnter)
            QTest::keyClick(dialog->EditPiano(), Qt::Key_Return);
        else
            TOUCH(buttonOf(dialog, "ButtonOk"));

        if (!floor.isEmpty()) {
            // Closed first, then reported, with the floor still there to read.
            QCOMPARE(FReports.size(), 1);
            QCOMPARE(FReports.constFirst().result, 6);
            QCOMPARE(FReports.constFirst().text, floor);
            QVERIFY(!FReports.constFirst().dialogShown);
            QVERIFY(FMessages->texts().isEmpty());
            QTRY_VERIFY(!dialog);
            return;
        }
        // Refused: only the message comes up, and the dialog stays with the typed text neither
        // padded nor cleared.
        QCOMPARE(FMessages->texts(), QStringList{message});
        QVERIFY(FReports.isEmpty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->EditPiano()->text(), typed);
    }

    void floorAnnulla_reportsCancelWithFloorEmptied()
    {
        const QPointer<TTermInfo7Form> dialog = showFloor();
        QTest::keyClicks(dialog->EditPiano(), QStringLiteral("3"));

        TOUCH(buttonOf(dialog, "ButtonAnnulla"));

        QCOMPARE(FReports.size(), 1);
        // Annulla reports 2 and empties the edit before calling back, so the "3" typed is not
        // seen.
        QCOMPARE(FReports.constFirst().result, 2);
        QCOMPARE(FReports.constFirst().text, QString());
        QVERIFY(!FReports.constFirst().dialogShown);
        QTRY_VERIFY(!dialog);
    }

    // The position step waits for the floor: the window's close does not drop the question, and
    // a second Enter before the dialog has gone does not report again.
    void floor_goesOnlyByItsButtonsAndReportsOnce()
    {
        const QPointer<TTermInfo7Form> dialog = showFloor();
        QTest::keyClicks(dialog->EditPiano(), QStringLiteral("4"));

        // close() returns false: the window will not go without an answer.
        QVERIFY(!dialog->close());
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog->EditPiano(), Qt::Key_Return);
        QTest::keyClick(dialog->EditPiano(), Qt::Key_Return);

        QCOMPARE(FReports.size(), 1);
        // The "4" is completed to "40", as in the single-character rows.
        QCOMPARE(FReports.constFirst().text, QStringLiteral("40"));
    }

    void inputBox_showsTitleMessageAndText()
    {
        auto *box = new TInputBoxMultiDeviceForm(FScreen.get(), QStringLiteral("Quantità"),
                                                 QStringLiteral("Colli sul pallet:"), QStringLiteral("12"));
        box->show();

        // One pixel smaller each way than the floor dialog's 246 by 168.
        QCOMPARE(box->size(), QSize(245, 167));
        QCOMPARE(box->windowTitle(), QStringLiteral("Quantità"));
        // The title shows both as the window's title and in the header label.
        QCOMPARE(box->HeaderLabel()->text(), QStringLiteral("Quantità"));
        QCOMPARE(controlOf<QLabel>(box, QStringLiteral("Label1"))->text(), QStringLiteral("Colli sul pallet:"));
        QCOMPARE(box->Edit1()->text(), QStringLiteral("12"));
        QVERIFY(!(box->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(isTouchable(buttonOf(box, "ButtonAnnulla")));
        QVERIFY(isTouchable(buttonOf(box, "ButtonOk")));
        QTRY_VERIFY(box->Edit1()->hasFocus());
        // Nobody has answered yet: the window's close leaves it up.
        QVERIFY(!box->close());
    }

    void inputBox_closesThenCallsBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("read");
        // The "12" given plus the "4" typed reads "124"; Annulla empties the edit before the
        // callback, so it reads nothing.
        QTest::newRow("Ok") << "ButtonOk" << "124";
        QTest::newRow("Enter") << "Enter" << "124";
        QTest::newRow("Annulla") << "ButtonAnnulla" << "";
    }
    void inputBox_closesThenCallsBack()
    {
        QFETCH(QString, how);
        QFETCH(QString, read);
        // Declared before construction so that the callback, capturing by reference, can read the
        // box it belongs to; it only runs after this assignment.
        QPointer<TInputBoxMultiDeviceForm> box;
        box = new TInputBoxMultiDeviceForm(FScreen.get(), QStringLiteral("Quantità"), QStringLiteral("Colli:"),
                                           QStringLiteral("12"), [&] {
                                               FReports.append({0, box->Edit1()->text(), box->isVisible()});
                                           });
        box->show();
        QTRY_VERIFY(box->Edit1()->hasFocus());
        QTest::keyClicks(box->Edit1(), QStringLiteral("4"));

        // The keypad's Enter, Qt::Key_Enter, where the floor tests use Key_Return.
        if (how == u"Enter")
            QTest::keyClick(box->Edit1(), Qt::Key_Enter);
        else
            TOUCH(controlOf<QPushButton>(box.data(), how));

        QCOMPARE(FReports.size(), 1);
        QCOMPARE(FReports.constFirst().text, read);
        QVERIFY(!FReports.constFirst().dialogShown);
        QTRY_VERIFY(!box);
    }

private:
    TTermInfo7Form *showFloor()
    {
        auto *dialog = new TTermInfo7Form(FScreen.get(), [this](qint32 result) {
            // Read through FFloor, set just after construction, since a lambda cannot use dialog
            // inside its own auto initializer.
            const TTermInfo7Form *shown = FFloor;
            FReports.append({result, shown->EditPiano()->text(), shown->isVisible()});
        });
        FFloor = dialog;
        dialog->show();
        return dialog;
    }

    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<QWidget> FScreen;
    // The last floor dialog shown; the QPointer turns null once that dialog is destroyed.
    QPointer<TTermInfo7Form> FFloor;
    // Filled by the callbacks in the order they run; emptied in init.
    QList<Report> FReports;
};

QTEST_MAIN(TestInputDialogs)
#include "tst_inputdialogs.moc"
