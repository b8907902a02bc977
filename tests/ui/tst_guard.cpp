#include "EnterKeyUp.h"
#include "ErrorDialogs.h"
#include "Guard.h"
#include "OpenDialogs.h"
#include "Scanner.h"
#include "TTermInfo7Form.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"
#include "Touch.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// Raises the kind of error a row names.
[[noreturn]] void raise(const QString &kind)
{
    if (kind == u"terminal")
        throw ETerminalError(QStringLiteral("Connessione rifiutata: http://127.0.0.1:9/PosizPallet/InputPallet"));
    if (kind == u"standard")
        throw std::out_of_range("vector::at");
    throw 42;
}

} // namespace

// An error raised in any of the terminal's handlers stops at the terminal's own boundary: the
// operator reads it in the error dialog and goes on. This runs on a plain QApplication, with
// no last net behind the guard: an error that got past it would fail the test.
class TestGuard : public QObject
{
    Q_OBJECT

private slots:
    void init() { FScreen = handHeldScreen(); }
    void cleanup()
    {
        while (QMessageBox *dialog = visibleErrorDialog())
            dialog->close();
        FScreen.reset();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void errorInClick_isShownAndTheScreenGoesOn_data() { errorKinds(); }
    void errorInClick_isShownAndTheScreenGoesOn()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        auto *button = new QPushButton(QStringLiteral("Conferma"), FScreen.get());
        button->setGeometry(9, 56, 358, 64);
        button->show();
        int pressed = 0;
        ConnectClick(button, FScreen.get(), [&] {
            ++pressed;
            raise(kind);
        });

        TOUCH(button);

        QVERIFY(visibleErrorDialog());
        QCOMPARE(visibleErrorDialog()->text(), shown);
        QCOMPARE(visibleErrorDialog()->icon(), QMessageBox::Critical);
        QVERIFY(FScreen->isVisible());
        const QPointer<QMessageBox> dialog = visibleErrorDialog();
        TOUCH(dialog->button(QMessageBox::Ok));
        QTRY_VERIFY(!dialog);

        TOUCH(button);
        QCOMPARE(pressed, 2);
        QVERIFY(visibleErrorDialog());
    }

    // The scan failed (the host could not be reached): the code stays for the operator to
    // send again, and the next Enter runs the handler again.
    void errorInScan_isShownAndTheCodeStays()
    {
        QStringList scanned;
        QLineEdit *edit = failingScanEdit(scanned);

        ScanInto(edit, QStringLiteral("P0001"));

        QVERIFY(visibleErrorDialog());
        QVERIFY(visibleErrorDialog()->text().startsWith(QStringLiteral("Connessione rifiutata")));
        QCOMPARE(edit->text(), QStringLiteral("P0001"));
        const QPointer<QMessageBox> dialog = visibleErrorDialog();
        TOUCH(dialog->button(QMessageBox::Ok));
        QTRY_VERIFY(!dialog);

        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(scanned, QStringList({QStringLiteral("P0001"), QStringLiteral("P0001")}));
    }

    // The scanner goes on while the error of a failed scan is up: the next code takes the place
    // of the failed one in the edit (also through keys that reach the error's own window) and is
    // handled as usual. The error stays until a touch on its "Ok".
    void errorInScan_nextScanMadeMeanwhileIsHandled()
    {
        QStringList scanned;
        failingScanEdit(scanned);
        QTRY_COMPARE(QGuiApplication::focusWindow(), FScreen->windowHandle());

        ScanIntoFocusedWindow(QStringLiteral("P0001"));
        const QPointer<QMessageBox> dialog = visibleErrorDialog();
        QVERIFY(dialog);
        QVERIFY(!dialog->isModal());
        // Belongs to the screen, so that a window manager keeps it over the screen although it
        // does not take the keyboard.
        QCOMPARE(dialog->windowHandle()->transientParent(), FScreen->windowHandle());
        for (const char c : QByteArray("P00"))
            QTest::keyClick(dialog->windowHandle(), c);
        QTest::keyClick(QGuiApplication::focusWindow(), '0');
        QTest::keyClick(QGuiApplication::focusWindow(), '2');
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);

        QCOMPARE(scanned, QStringList({QStringLiteral("P0001"), QStringLiteral("P0002")}));
        QTRY_COMPARE(QGuiApplication::focusWindow(), FScreen->windowHandle());
        QVERIFY(dialog && dialog->isVisible());
        TOUCH(dialog->button(QMessageBox::Ok));
        QTRY_VERIFY(!dialog);
    }

    // What a floor dialog's Enter completes fails once the dialog has gone: the keys go to the
    // step's edit beneath, where the next scan replaces the code that failed.
    void errorAfterTheFloorDialog_nextScanGoesToTheStepsEdit()
    {
        auto *edit = new QLineEdit(FScreen.get());
        edit->show();
        edit->setFocus();
        QStringList scanned;
        OnEnterKeyUp(edit, [&] {
            auto *floor = new TTermInfo7Form(FScreen.get(), [&](qint32) {
                scanned << edit->text();
                raise(QStringLiteral("terminal"));
            });
            floor->show();
        });
        ScanInto(edit, QStringLiteral("ABCDEFGHIJKL"));
        const QPointer<TTermInfo7Form> floor = openDialogs<TTermInfo7Form>().constFirst();
        ScanInto(floor->EditPiano(), QStringLiteral("3"));
        QVERIFY(visibleErrorDialog());
        QTRY_VERIFY(!floor);

        // Into the error's own window, as a window manager that activated it would send them.
        QWindow *error = visibleErrorDialog()->windowHandle();
        for (const char c : QByteArray("ABCDEFGHIJ12"))
            QTest::keyClick(error, c);
        QTest::keyClick(error, Qt::Key_Return);

        QCOMPARE(scanned, QStringList{QStringLiteral("ABCDEFGHIJKL")});
        QCOMPARE(edit->text(), QStringLiteral("ABCDEFGHIJ12"));
        QCOMPARE(openDialogs<TTermInfo7Form>().size(), 1);
    }

    // The callback fails; the dialog still goes, having answered.
    void errorInDialogCallback_isShownAndTheDialogCloses_data()
    {
        QTest::addColumn<QString>("dialogKind");
        QTest::newRow("yes/no question") << QStringLiteral("question");
        QTest::newRow("floor") << QStringLiteral("floor");
    }
    void errorInDialogCallback_isShownAndTheDialogCloses()
    {
        QFETCH(QString, dialogKind);
        int answers = 0;
        QPointer<QWidget> dialog;
        if (dialogKind == u"question") {
            AskYesNo(FScreen.get(), QStringLiteral("Effettuare un cambio pallet?"), false, [&](TModalResult) {
                ++answers;
                raise(QStringLiteral("standard"));
            });
            dialog = openDialogs<TTermInfoForm>().constFirst();
            TOUCH(buttonOf(dialog, "ButtonSi"));
        } else {
            auto *floor = new TTermInfo7Form(FScreen.get(), [&](qint32) {
                ++answers;
                raise(QStringLiteral("standard"));
            });
            floor->show();
            dialog = floor;
            ScanInto(floor->EditPiano(), QStringLiteral("3"));
        }

        QCOMPARE(answers, 1);
        QVERIFY(visibleErrorDialog());
        QCOMPARE(visibleErrorDialog()->text(), QStringLiteral("vector::at"));
        QTRY_VERIFY(!dialog);
        QVERIFY(FScreen->isVisible());
    }

    // Timers and results handed back later run guarded too.
    void errorInQueuedHandler_isShown()
    {
        QTimer::singleShot(0, FScreen.get(), GuardedSlot([] { raise(QStringLiteral("other")); }));
        QTRY_VERIFY(visibleErrorDialog());
        QCOMPARE(visibleErrorDialog()->text(), QStringLiteral("Errore imprevisto."));
    }

    // A slot that takes the signal's argument gets it; one that takes none is called all the same.
    void guardedSlot_passesTheArgumentsItTakes()
    {
        QLineEdit edit;
        QStringList texts;
        int changes = 0;
        connect(&edit, &QLineEdit::textChanged, &edit, GuardedSlot([&](const QString &text) { texts << text; }));
        connect(&edit, &QLineEdit::textChanged, &edit, GuardedSlot([&] { ++changes; }));

        edit.setText(QStringLiteral("P0001"));

        QCOMPARE(texts, QStringList{QStringLiteral("P0001")});
        QCOMPARE(changes, 1);
    }

private:
    // A scan edit on the screen, with the keyboard, whose handler records each code and fails.
    QLineEdit *failingScanEdit(QStringList &scanned)
    {
        auto *edit = new QLineEdit(FScreen.get());
        edit->show();
        edit->setFocus();
        OnEnterKeyUp(edit, [edit, &scanned] {
            scanned << edit->text();
            raise(QStringLiteral("terminal"));
        });
        return edit;
    }
    static void errorKinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("terminal error")
            << QStringLiteral("terminal") << QStringLiteral("Connessione rifiutata: http://127.0.0.1:9/PosizPallet/InputPallet");
        QTest::newRow("standard exception") << QStringLiteral("standard") << QStringLiteral("vector::at");
        QTest::newRow("anything else") << QStringLiteral("other") << QStringLiteral("Errore imprevisto.");
    }

    std::unique_ptr<QWidget> FScreen;
};

QTEST_MAIN(TestGuard)
#include "tst_guard.moc"
