/*
 * Tests a dialog that shows a host message and goes away only once the current session's password
 * is typed and confirmed with the Ok button or Enter. Each test installs a session, or none, then
 * opens the dialog on a fresh hand-held screen through show(). It then types or touches, and
 * checks through a QPointer whether the dialog was destroyed. cleanup destroys the screen before
 * clearing the session, then waits until no top-level widget is left, so a dialog still open at
 * the end of one test cannot carry over into the next.
 */
#include "Controls.h"
#include "OpenDialogs.h"
#include "Session.h"
#include "TTermInfo3Form.h"
#include "Touch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Set on the label by show(); the opening test checks that it comes back unchanged.
const QString hostMessage = QStringLiteral("Pallet già chiuso: chiamare il capoturno");

// Makes a new session the current one; the password is what the tests vary, while the user id,
// name and company stay fixed.
void logIn(const QString &password)
{
    auto session = std::make_shared<TSessione>();
    session->FUserId = 7;
    session->FUtente = QStringLiteral("mario");
    session->FPassword = password;
    session->FDitta = QStringLiteral("D01");
    SetCurrentSession(session);
}

} // namespace

// The host message that only the logged-in operator's password dismisses.
class TestTermInfo3Form : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ClearCurrentSession();
        // A new screen for each test, so every dialog gets a fresh parent.
        FScreen = handHeldScreen();
    }
    void cleanup()
    {
        // Destroying the screen also destroys its child dialog, including the one withoutPassword
        // leaves open; QTRY_VERIFY then waits for the top-level list to empty.
        FScreen.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void opens_withMessageRefusalSignAndPasswordField()
    {
        logIn(QStringLiteral("Magazzino1"));
        TTermInfo3Form *dialog = show();

        QCOMPARE(dialog->size(), QSize(374, 480));
        QCOMPARE(dialog->LabelInfo()->text(), hostMessage);
        // Right edge 373 with width 190 puts the panel's left edge at 373 - 190 + 1 = 184, flush
        // with the right side of the 374-wide dialog.
        QCOMPARE(controlOf<QWidget>(dialog, QStringLiteral("Panel1"))->geometry().right(), 373);
        QCOMPARE(controlOf<QWidget>(dialog, QStringLiteral("Panel1"))->width(), 190);
        // The refusal sign lies over the warning sign.
        QWidget *imageNo = controlOf<QWidget>(dialog, QStringLiteral("ImageNo"));
        QVERIFY(controlOf<QWidget>(dialog, QStringLiteral("ImageAvviso"))->isVisible());
        QVERIFY(isTouchable(imageNo));
        QCOMPARE(controlOf<QLabel>(dialog, QStringLiteral("Label1"))->text(), QStringLiteral("Password:"));
        QCOMPARE(passwordEdit(dialog)->echoMode(), QLineEdit::Password);
        // QTRY because focus only arrives once the window has been activated.
        QTRY_VERIFY(passwordEdit(dialog)->hasFocus());
        QVERIFY(!errata(dialog)->isVisible());
        QPushButton *ok = buttonOf(dialog, "ButtonOk");
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QCOMPARE(ok->width(), 361);
        QVERIFY(isTouchable(ok));
    }

    // A different case or a shorter prefix keeps the dialog open; an empty session password lets
    // any text through, and with no session the dialog closes even with nothing typed.
    void ok_closesOnlyWithTheLoginPassword_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<bool>("closes");
        QTest::newRow("right password") << true << "Magazzino1" << "Magazzino1" << false << true;
        QTest::newRow("right password, Enter") << true << "Magazzino1" << "Magazzino1" << true << true;
        QTest::newRow("other case") << true << "Magazzino1" << "magazzino1" << false << false;
        QTest::newRow("nothing typed") << true << "Magazzino1" << "" << false << false;
        QTest::newRow("wrong password, Enter") << true << "Magazzino1" << "Magazzino" << true << false;
        QTest::newRow("session without password") << true << "" << "qualsiasi" << false << true;
        QTest::newRow("nobody logged in") << false << "" << "" << false << true;
    }
    void ok_closesOnlyWithTheLoginPassword()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(bool, closes);
        if (loggedIn)
            logIn(password);
        // QPointer becomes null when the dialog is deleted, so !dialog proves it was destroyed and
        // not just hidden.
        const QPointer<TTermInfo3Form> dialog = show();
        QTRY_VERIFY(passwordEdit(dialog)->hasFocus());

        QTest::keyClicks(passwordEdit(dialog), typed);
        if (byEnter)
            QTest::keyClick(passwordEdit(dialog), Qt::Key_Return);
        else
            TOUCH(buttonOf(dialog, "ButtonOk"));

        // Closing rows stop here, because the checks below would dereference the now null pointer.
        if (closes) {
            QTRY_VERIFY(!dialog);
            return;
        }
        QVERIFY(dialog->isVisible());
        // After a refusal the field is emptied and keeps focus, so the operator can retype
        // straight away.
        QCOMPARE(passwordEdit(dialog)->text(), QString());
        QVERIFY(passwordEdit(dialog)->hasFocus());
        QVERIFY(errata(dialog)->isVisible());
        QCOMPARE(errata(dialog)->text(), QStringLiteral("Password errata"));
        QCOMPARE(errata(dialog)->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void wrongThenRightPassword_closes()
    {
        logIn(QStringLiteral("Magazzino1"));
        const QPointer<TTermInfo3Form> dialog = show();

        QTest::keyClicks(passwordEdit(dialog), QStringLiteral("1234"));
        TOUCH(buttonOf(dialog, "ButtonOk"));
        QVERIFY(errata(dialog)->isVisible());
        // Goes into the field the refusal emptied, so the text is exactly "Magazzino1" and not
        // "1234Magazzino1".
        QTest::keyClicks(passwordEdit(dialog), QStringLiteral("Magazzino1"));
        TOUCH(buttonOf(dialog, "ButtonOk"));

        QTRY_VERIFY(!dialog);
    }

    // Neither the window's close nor the screen behind gets the operator past the message.
    void withoutPassword_messageStaysAndScreenWaits()
    {
        logIn(QStringLiteral("Magazzino1"));
        // A button on the screen behind, standing where a close button would be; pressed counts
        // any click that gets through.
        auto *chiudi = new QPushButton(QStringLiteral("Chiudi"), FScreen.get());
        chiudi->setGeometry(7, 552, 361, 48);
        chiudi->show();
        int pressed = 0;
        connect(chiudi, &QPushButton::clicked, this, [&] { ++pressed; });
        const QPointer<TTermInfo3Form> dialog = show();

        // close() returns false when the close event is ignored, so this shows the dialog refuses
        // its own window close.
        QVERIFY(!dialog->close());
        // Sent through the window system, as a real finger would be; pressed staying 0 shows the
        // screen behind takes no input.
        touchThroughWindowSystem(FScreen.get(), chiudi->geometry().center());

        QVERIFY(dialog->isVisible());
        QCOMPARE(pressed, 0);
    }

private:
    // Shown without exec, so this returns at once with the dialog open; the message is set after
    // construction and before showing.
    TTermInfo3Form *show()
    {
        auto *dialog = new TTermInfo3Form(FScreen.get());
        dialog->LabelInfo()->setText(hostMessage);
        dialog->show();
        return dialog;
    }
    static QLineEdit *passwordEdit(TTermInfo3Form *dialog)
    {
        return controlOf<QLineEdit>(dialog, QStringLiteral("EditPassword"));
    }
    static QLabel *errata(TTermInfo3Form *dialog)
    {
        return controlOf<QLabel>(dialog, QStringLiteral("LabelPasswordErrata"));
    }

    std::unique_ptr<QWidget> FScreen;
};

QTEST_MAIN(TestTermInfo3Form)
#include "tst_terminfo3form.moc"
