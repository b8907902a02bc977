/*
 * Tests the login screen TLoginForm inside a HostedTerminal, which bundles a loopback host, a
 * recording message box and a test home. init makes the terminal, clears any session and builds
 * the login form on a TImpostazioniForm that its gear opens; cleanup releases them in the reverse
 * order and waits until no window is left. Tests type, paste, touch buttons or press Enter. They
 * then check the requests the host received, the current TSessione, the saved Utente setting, the
 * recorded messages and the application's error dialog. main builds a TApplication instead of
 * using QTEST_MAIN, so its top-level handler shows the errors these tests expect.
 */
#include "AppTesting.h"
#include "ConfigSection.h"
#include "Controls.h"
#include "FileSizeLimit.h"
#include "ProvaRequest.h"
#include "Session.h"
#include "TApplication.h"
#include "TImpostazioniForm.h"
#include "TLoginForm.h"
#include "Touch.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

const QByteArray loginTarget = "/user/login";
// The message for any answer the host gave that is not an acceptance; tests compare whole message
// lists against it.
const QString loginFallito = QStringLiteral("Login fallito");

// The first visible window of type T that the operator has in front of them.
template <class T>
T *visibleWindow()
{
    // Windows named "ErrorDialog" are skipped, so the application's error dialog is never taken
    // for a warning QMessageBox; among several matches, the first in topLevelWidgets order wins.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<T *>(w); window && window->isVisible() && w->objectName() != u"ErrorDialog")
            return window;
    return nullptr;
}

// Sets a session directly, without the host, so tests can show that a login attempt replaces or
// clears a session already in place.
void logIn(qint32 userId, const QString &utente, const QString &password, const QString &ditta)
{
    SetCurrentSession(std::make_shared<const TSessione>(TSessione{userId, utente, password, ditta}));
}

} // namespace

class TestLoginForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The settings form is made before the login form, which takes a pointer to it; cleanup
        // releases the login form first for the same reason.
        FTerminal = std::make_unique<HostedTerminal>();
        ClearCurrentSession();
        FSettings = std::make_unique<TImpostazioniForm>();
        FForm = std::make_unique<TLoginForm>(FSettings.get());
        FCallbacks = 0;
        FForm->OnLoginCallback = [this] { ++FCallbacks; };
    }
    void cleanup()
    {
        FForm.reset();
        FSettings.reset();
        FTerminal.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void controlsCarryTheirNamesAndTexts()
    {
        FForm->show();
        QCOMPARE(FForm->size(), QSize(376, 608));
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Login"));
        QCOMPARE(controlOf<QLabel>(FForm.get(), QStringLiteral("HeaderLabel"))->text(), QStringLiteral("Login"));
        QCOMPARE(controlOf<QLabel>(FForm.get(), QStringLiteral("Label1"))->text(), QStringLiteral("Utente"));
        QCOMPARE(controlOf<QLabel>(FForm.get(), QStringLiteral("Label2"))->text(), QStringLiteral("Password"));
        QCOMPARE(password()->echoMode(), QLineEdit::Password);
        QCOMPARE(button("ButtonLogin")->text(), QStringLiteral("Login"));
        QCOMPARE(button("ButtonChiudi")->text(), QStringLiteral("Esci"));
        // Each of the four controls must be touchable and at least 44 pixels tall.
        for (QWidget *control : {static_cast<QWidget *>(utente()), static_cast<QWidget *>(password()),
                                 static_cast<QWidget *>(button("ButtonLogin")), static_cast<QWidget *>(button("ButtonChiudi"))}) {
            QVERIFY2(isTouchable(control), qPrintable(control->objectName()));
            QVERIFY2(control->height() >= 44, qPrintable(control->objectName()));
        }
        // The gear sits at the right end of the header.
        QWidget *header = controlOf<QWidget>(FForm.get(), QStringLiteral("Header"));
        QWidget *gear = gearImage();
        QVERIFY(isTouchable(gear));
        QCOMPARE(gear->size(), QSize(38, 38));
        QCOMPARE(gear->parentWidget(), header);
        // right() is x + width - 1: in a 376-wide header the gear's right edge is at 370, so x is
        // 333 and five pixels are left on the right.
        QCOMPARE(gear->geometry().right(), header->width() - 6);
    }

    void showing_fillsLastUserAndFocusesPassword()
    {
        WriteSetting(QStringLiteral("Utente"), QStringLiteral("mario"));
        FForm->show();
        QCOMPARE(utente()->text(), QStringLiteral("mario"));
        QCOMPARE(password()->text(), QString());
        QCOMPARE(FForm->focusWidget(), password());
    }

    // On the first start no name is saved: the keys go into the user box, and Enter there
    // moves on to the password.
    void firstStart_keysGoIntoTheUserBox()
    {
        FForm->show();
        // Keys sent to focusWidget reach it as an operator's would only once the window is active,
        // so the test waits for that first.
        QTRY_VERIFY(FForm->isActiveWindow());
        QCOMPARE(FForm->focusWidget(), utente());

        QTest::keyClicks(FForm->focusWidget(), QStringLiteral("mario"));
        QTest::keyClick(FForm->focusWidget(), Qt::Key_Return);
        QTest::keyClicks(FForm->focusWidget(), QStringLiteral("segreta"));

        QCOMPARE(utente()->text(), QStringLiteral("mario"));
        QCOMPARE(password()->text(), QStringLiteral("segreta"));
    }

    // After "Login fallito" the wrong password is selected in its box: the operator types the
    // right one over it and logs in with Enter.
    void wrongPassword_typedAgainOverIt()
    {
        FTerminal->host.answerJson(loginTarget, R"({"Status":"0","Messaggio":"Password errata"})");
        WriteSetting(QStringLiteral("Utente"), QStringLiteral("mario"));
        FForm->show();
        QTRY_VERIFY(FForm->isActiveWindow());
        // Focus is on the password box, since a user name is stored.
        QTest::keyClicks(FForm->focusWidget(), QStringLiteral("sbagliata"));
        QTest::keyClick(FForm->focusWidget(), Qt::Key_Return);
        QCOMPARE(FTerminal->messages.texts(), QStringList{loginFallito});
        FTerminal->host.answerJson(loginTarget, R"({"Status":"1","UserId":42,"Ditta":"D01"})");

        // After the failure, focus is back in the password box with the wrong text selected, so
        // typing replaces it: the body below holds only the new password.
        QTest::keyClicks(FForm->focusWidget(), QStringLiteral("giusta"));
        QTest::keyClick(FForm->focusWidget(), Qt::Key_Return);

        QCOMPARE(FTerminal->host.requestCount(), 2);
        QCOMPARE(FTerminal->host.lastBodyTo(loginTarget), QByteArray(R"({"Utente":"mario","Password":"giusta"})"));
        QVERIFY(CurrentSession());
        QVERIFY(!FForm->isVisible());
    }

    void hostAccepts_sessionFromTypedNameAndAnswer_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("ditta");
        QTest::newRow("touch Login") << false << QStringLiteral("D01");
        QTest::newRow("Enter in the password box") << true << QStringLiteral("D01");
        // Logged in, but nothing goes out through the channel until a company is chosen.
        QTest::newRow("host gives no company") << false << QString();
    }
    void hostAccepts_sessionFromTypedNameAndAnswer()
    {
        QFETCH(bool, byEnter);
        QFETCH(QString, ditta);
        FTerminal->host.answerJson(loginTarget, "{\"Status\":\"1\",\"Messaggio\":\"Benvenuto\",\"UserId\":42,\"Ditta\":\""
                                           + ditta.toUtf8() + "\"}");
        // A session of another operator is already set; the new login must replace it with the
        // host's values.
        logIn(9, QStringLiteral("anna"), QStringLiteral("x"), QStringLiteral("D09"));
        FForm->show();

        // The password holds a slash, an accented letter and a double quote to show how each is
        // escaped in the body.
        typeCredentials(QStringLiteral("mario"), QStringLiteral("p/\u00e8\"x"));
        if (byEnter)
            QTest::keyClick(password(), Qt::Key_Return);
        else
            TOUCH(button("ButtonLogin"));

        QCOMPARE(FTerminal->host.requestCount(), 1);
        const LoopbackHost::Request request = FTerminal->host.requests().constFirst();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, loginTarget);
        QCOMPARE(request.body, QByteArray("{\"Utente\":\"mario\",\"Password\":\"p\\/\\u00E8\\\"x\"}"));
        const std::shared_ptr<const TSessione> session = CurrentSession();
        QVERIFY(session);
        QCOMPARE(session->FUserId, 42);
        QCOMPARE(session->FUtente, QStringLiteral("mario"));
        QCOMPARE(session->FPassword, QStringLiteral("p/\u00e8\"x"));
        QCOMPARE(session->FDitta, ditta);
        QVERIFY(!FForm->isVisible());
        QCOMPARE(FCallbacks, 1);
        QVERIFY(FTerminal->messages.texts().isEmpty());
        QCOMPARE(ConfigSection(FTerminal->home.settingsText()).value(QStringLiteral("Utente")), QStringLiteral("mario"));

        // With a company, the Prova request goes out as a second request; with none, nothing is
        // sent and the count stays at 1.
        SendProva(QStringLiteral("P1"));
        QCOMPARE(FTerminal->host.requestCount(), ditta.isEmpty() ? 1 : 2);
    }

    // The host's Messaggio is not shown; the operator corrects what was typed and tries again.
    // A host that gave no answer at all is no verdict on the password, and the message says so.
    void loginFails_showsLoginFallitoAndKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("answered");
        QTest::newRow("refused") << QByteArray(R"({"Status":"0","Messaggio":"Password errata","UserId":42,"Ditta":"D01"})")
                                 << true;
        QTest::newRow("no status") << QByteArray(R"({"UserId":42,"Ditta":"D01"})") << true;
        QTest::newRow("empty answer") << QByteArray() << false;
        QTest::newRow("blank answer") << QByteArray("  \r\n") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void loginFails_showsLoginFallitoAndKeepsWhatWasTyped()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, answered);
        // answered is false for an empty, blank or "null" body: the message then names the host
        // address and /user/login instead of blaming the password.
        const QString message =
            answered ? loginFallito
                     : QStringLiteral("Login non riuscito: l'host non ha dato risposta (%1/user/login)")
                           .arg(FTerminal->host.url());
        FTerminal->host.answerJson(loginTarget, answer);
        // A prior session is set so the test also shows that a failed login clears it.
        logIn(9, QStringLiteral("anna"), QStringLiteral("x"), QStringLiteral("D09"));
        FForm->show();
        typeCredentials(QStringLiteral("mario"), QStringLiteral("sbagliata"));

        TOUCH(button("ButtonLogin"));

        QCOMPARE(FTerminal->host.requestCount(), 1);
        QCOMPARE(FTerminal->messages.texts(), QStringList{message});
        QVERIFY(!CurrentSession());
        QVERIFY(FForm->isVisible());
        QCOMPARE(utente()->text(), QStringLiteral("mario"));
        QCOMPARE(password()->text(), QStringLiteral("sbagliata"));
        QCOMPARE(FCallbacks, 0);
        // The typed name is saved as Utente even when the login fails.
        QCOMPARE(ConfigSection(FTerminal->home.settingsText()).value(QStringLiteral("Utente")), QStringLiteral("mario"));
    }

    // The host cannot be reached: the application's error dialog says why, and the operator
    // can try again with what was typed.
    void hostUnreachable_errorDialogAndScreenStays()
    {
        // A 500 answer is treated as an unreachable host: the error dialog appears instead of a
        // recorded message.
        LoopbackHost::Answer failure;
        failure.status = 500;
        failure.body = "Internal Server Error";
        FTerminal->host.answer(loginTarget, failure);
        FForm->show();
        typeCredentials(QStringLiteral("mario"), QStringLiteral("segreta"));

        TOUCH(button("ButtonLogin"));

        QTRY_VERIFY(visibleErrorDialog());
        QVERIFY(FTerminal->messages.texts().isEmpty());
        QVERIFY(!CurrentSession());
        QVERIFY(FForm->isVisible());
        QCOMPARE(utente()->text(), QStringLiteral("mario"));
        QCOMPARE(password()->text(), QStringLiteral("segreta"));
        QCOMPARE(FCallbacks, 0);
        visibleErrorDialog()->close();
    }

    void offlineUser_logsInWithoutHost()
    {
        FForm->show();
        typeCredentials(QStringLiteral("vomb"), QStringLiteral("qualsiasi"));

        TOUCH(button("ButtonLogin"));

        // This particular name logs in without asking the host; the session holds user id 0 and
        // the same name in every text field.
        QCOMPARE(FTerminal->host.requestCount(), 0);
        const std::shared_ptr<const TSessione> session = CurrentSession();
        QVERIFY(session);
        QCOMPARE(session->FUserId, 0);
        QCOMPARE(session->FUtente, QStringLiteral("vomb"));
        QCOMPARE(session->FPassword, QStringLiteral("vomb"));
        QCOMPARE(session->FDitta, QStringLiteral("vomb"));
        QVERIFY(!FForm->isVisible());
        QCOMPARE(FCallbacks, 1);
        QCOMPARE(ConfigSection(FTerminal->home.settingsText()).value(QStringLiteral("Utente")), QStringLiteral("vomb"));

        SendProva(QStringLiteral("P1"));
        QCOMPARE(FTerminal->host.requestCount(), 1);
        // The Prova body carries UtenteId 0 and the name as Ditta, taken from that session.
        QCOMPARE(FTerminal->host.requests().constFirst().body, QByteArray(R"({"Codice":"P1","UtenteId":0,"Ditta":"vomb"})"));
    }

    // The Enter of a scanner or keyboard is taken on its release; a release whose press went
    // elsewhere (the OK of a message box) does not log in again.
    void enterInPasswordBox_takenOnReleaseOfItsOwnPress()
    {
        FTerminal->host.answerJson(loginTarget, R"({"Status":"0"})");
        FForm->show();
        typeCredentials(QStringLiteral("mario"), QStringLiteral("segreta"));

        // A release with no press before it is ignored; the request goes out only on the release
        // of a press the box itself received, here with Key_Enter.
        QTest::keyRelease(password(), Qt::Key_Return);
        QCOMPARE(FTerminal->host.requestCount(), 0);

        QTest::keyPress(password(), Qt::Key_Enter);
        QCOMPARE(FTerminal->host.requestCount(), 0);
        QTest::keyRelease(password(), Qt::Key_Enter);
        QCOMPARE(FTerminal->host.requestCount(), 1);
        QCOMPARE(FTerminal->messages.texts(), QStringList{loginFallito});
    }

    void enterInUserBox_movesToPassword()
    {
        FForm->show();
        utente()->setFocus();
        QTest::keyClicks(utente(), QStringLiteral("mario"));

        // Return in the user box only moves focus: no request and no message.
        QTest::keyClick(utente(), Qt::Key_Return);

        QCOMPARE(FForm->focusWidget(), password());
        QCOMPARE(FTerminal->host.requestCount(), 0);
        QVERIFY(FTerminal->messages.texts().isEmpty());
    }

    // A pasted "mario" + line break + "Url=..." must not move the host address: the box refuses
    // the paste whole, and the login goes where the settings say, under the name it held.
    void userBox_refusesControlCharacters_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
        QTest::newRow("CRLF") << QStringLiteral("\r\n");
        QTest::newRow("NUL") << QString(QChar(0));
        QTest::newRow("TAB") << QStringLiteral("\t");
    }
    void userBox_refusesControlCharacters()
    {
        QFETCH(QString, separator);
        FTerminal->host.answerJson(loginTarget, R"({"Status":"0"})");
        WriteSetting(QStringLiteral("Utente"), QStringLiteral("anna"));
        const QMap<QString, QString> before = ConfigSection(FTerminal->home.settingsText());
        FForm->show();
        typeText(password(), QStringLiteral("segreta"));

        QGuiApplication::clipboard()->setText(QStringLiteral("mario") + separator
                                              + QStringLiteral("Url=http://elsewhere:8080"));
        utente()->setFocus();
        utente()->selectAll();
        // The clipboard text holds a control character, so the whole paste is refused and the box
        // keeps the stored name.
        QTest::keySequence(utente(), QKeySequence::Paste);
        QCOMPARE(utente()->text(), QStringLiteral("anna"));

        TOUCH(button("ButtonLogin"));

        QCOMPARE(FTerminal->host.requestCount(), 1);
        QCOMPARE(FTerminal->host.requests().constFirst().body,
                 QByteArray(R"({"Utente":"anna","Password":"segreta"})"));
        // The section is the same as before: the login neither saved a new name nor added a Url
        // key.
        QCOMPARE(ConfigSection(FTerminal->home.settingsText()), before);
    }

    // A name that reaches the box some other way (a settings file edited by hand) is still not
    // written back: the error names the setting, nothing is sent, and the box keeps the name so
    // the operator can correct it.
    void nameWithControlCharacter_refusedByTheSettingsAndKeptInTheBox()
    {
        // The tab reaches the box through the file itself, which no paste check covers.
        const QByteArray handWritten = "[CONFIG]\nUrl=" + FTerminal->host.url().toUtf8() + "\nUtente=an\tna\n";
        QFile file(FTerminal->home.settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(handWritten), handWritten.size());
        file.close();
        FForm->show();
        QCOMPARE(utente()->text(), QStringLiteral("an\tna"));
        typeText(password(), QStringLiteral("segreta"));

        TOUCH(button("ButtonLogin"));

        QTRY_VERIFY(visibleErrorDialog());
        QVERIFY2(visibleErrorDialog()->text().contains(QStringLiteral("\"Utente\"")),
                 qPrintable(visibleErrorDialog()->text()));
        QCOMPARE(FTerminal->host.requestCount(), 0);
        QVERIFY(!CurrentSession());
        QVERIFY(FForm->isVisible());
        QCOMPARE(utente()->text(), QStringLiteral("an\tna"));
        QCOMPARE(password()->text(), QStringLiteral("segreta"));
        // The file is byte-identical: the refused name was not written back.
        QCOMPARE(FTerminal->home.settingsText(), handWritten);
        visibleErrorDialog()->close();
    }

    // Settings locked by IT, or a full disk: the name cannot be kept for the next login, but the
    // login itself goes on. The operator reads why once, not at every login.
    void settingsNotWritable_loginGoesOnAndSaysWhyOnce()
    {
        FTerminal->host.answerJson(loginTarget, R"({"Status":"1","UserId":42,"Ditta":"D01"})");
        const QByteArray before = FTerminal->home.settingsText();
        FForm->show();
        typeCredentials(QStringLiteral("mario"), QStringLiteral("segreta"));
        {
            // The limit is one byte under the current settings size and lasts only for this block,
            // so saving the name during the login cannot fit.
            const FileSizeLimit noRoom(before.size() - 1);
            TOUCH(button("ButtonLogin"));
        }
        QCOMPARE(FTerminal->messages.texts().size(), 1);
        QVERIFY2(FTerminal->messages.texts().constFirst().contains(FTerminal->home.settingsFile()),
                 qPrintable(FTerminal->messages.texts().constFirst()));
        QVERIFY(CurrentSession());
        QCOMPARE(CurrentSession()->FUserId, 42);
        QCOMPARE(FTerminal->home.settingsText(), before);

        // The next login screen, still locked: the same cause is not told again.
        ClearCurrentSession();
        // A second screen on the same settings form: the same cause adds no message and shows no
        // error dialog, yet the login still succeeds.
        TLoginForm again(FSettings.get());
        again.show();
        again.findChild<QLineEdit *>(QStringLiteral("EditUtente"))->setText(QStringLiteral("mario"));
        {
            const FileSizeLimit noRoom(before.size() - 1);
            TOUCH(again.findChild<QPushButton *>(QStringLiteral("ButtonLogin")));
        }
        QVERIFY(CurrentSession());
        QCOMPARE(FTerminal->messages.texts().size(), 1);
        QVERIFY(!visibleErrorDialog());
    }

    void esci_endsSessionAndClosingAfterCallsNobody()
    {
        logIn(9, QStringLiteral("anna"), QStringLiteral("x"), QStringLiteral("D09"));
        FForm->show();

        // "Esci" ends the session; the close that follows must not call back.
        TOUCH(button("ButtonChiudi"));
        QVERIFY(!CurrentSession());
        // Ending the application closes every window, this one included.
        FForm->close();

        QCOMPARE(FCallbacks, 0);
        QCOMPARE(FTerminal->host.requestCount(), 0);
    }

    void closingWithoutLogin_callsBack()
    {
        FForm->show();
        // Closing without logging in calls back once and sets no session.
        FForm->close();
        QCOMPARE(FCallbacks, 1);
        QVERIFY(!CurrentSession());
    }

    // The settings behind the gear: asked in a dialog that does not block, asked again after a
    // wrong value, and nothing at all on cancel.
    void settingsGear_password_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning"); // empty: no warning
        QTest::newRow("right password") << QStringLiteral("pinoqudrax") << QString();
        QTest::newRow("empty") << QString() << QStringLiteral("Password obbligatoria");
        QTest::newRow("wrong") << QStringLiteral("pinoqudra") << QStringLiteral("Password errata");
        // The comparison is case-sensitive: the right password in upper case counts as wrong.
        QTest::newRow("other case") << QStringLiteral("PINOQUDRAX") << QStringLiteral("Password errata");
    }
    void settingsGear_password()
    {
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        FForm->show();

        QInputDialog *query = openSettingsQuery();
        QVERIFY(query);
        // The query has a single QLineEdit, so findChild finds the password box.
        QTest::keyClicks(query->findChild<QLineEdit *>(), typed);
        TOUCH(query->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));

        if (warning.isEmpty()) {
            QTRY_VERIFY(FSettings->isVisible());
            QVERIFY(!visibleWindow<QMessageBox>());
            QVERIFY(!visibleWindow<QInputDialog>());
        } else {
            QTRY_VERIFY(visibleWindow<QMessageBox>());
            QMessageBox *box = visibleWindow<QMessageBox>();
            QCOMPARE(box->text(), warning);
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->buttons().size(), 1);
            QVERIFY(!visibleWindow<QInputDialog>());
            QVERIFY(!FSettings->isVisible());

            TOUCH(box->button(QMessageBox::Ok));

            // After the warning's OK the query comes back empty and in password mode, and the
            // settings form stays hidden.
            QTRY_VERIFY(visibleWindow<QInputDialog>());
            QInputDialog *again = visibleWindow<QInputDialog>();
            QCOMPARE(again->textValue(), QString());
            QCOMPARE(again->textEchoMode(), QLineEdit::Password);
            QVERIFY(!visibleWindow<QMessageBox>());
            QVERIFY(!FSettings->isVisible());
        }
        QVERIFY(FTerminal->messages.texts().isEmpty());
        QVERIFY(FForm->isVisible());
    }

    void settingsGear_cancelDoesNothing()
    {
        FForm->show();
        QInputDialog *query = openSettingsQuery();
        QVERIFY(query);
        QTest::keyClicks(query->findChild<QLineEdit *>(), QStringLiteral("pinoqudrax"));

        TOUCH(query->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel));

        // Cancel closes the query without any warning, even with the right password typed.
        QTRY_VERIFY(!visibleWindow<QInputDialog>());
        QVERIFY(!visibleWindow<QMessageBox>());
        QVERIFY(!FSettings->isVisible());
        QVERIFY(FForm->isVisible());
    }

private:
    // Touches the gear; the question comes up without blocking the touch.
    QInputDialog *openSettingsQuery()
    {
        // Returns nullptr if the gear is not touchable, or if the query is missing or differs in
        // title, label, initial text or echo mode. The query is looked up right after the touch,
        // so it must already be shown.
        QWidget *gear = gearImage();
        if (!isTouchable(gear))
            return nullptr;
        touchAt(FForm.get(), gear->mapTo(FForm.get(), gear->rect().center()));
        QInputDialog *query = visibleWindow<QInputDialog>();
        if (!query || query->windowTitle() != u"Impostazioni" || query->labelText() != u"Inserire password"
            || !query->textValue().isEmpty() || query->textEchoMode() != QLineEdit::Password)
            return nullptr;
        return query;
    }
    void typeCredentials(const QString &name, const QString &pass)
    {
        // The box is cleared first because show may have filled it with the stored name.
        utente()->clear();
        typeText(utente(), name);
        typeText(password(), pass);
    }
    // Key by key, letters outside ASCII too (keyClicks takes ASCII only).
    static void typeText(QWidget *edit, const QString &text)
    {
        // One key event per character, with Key_unknown and the character as text, so non-ASCII
        // letters arrive as typed.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QLineEdit *utente() const { return controlOf<QLineEdit>(FForm.get(), QStringLiteral("EditUtente")); }
    QLineEdit *password() const { return controlOf<QLineEdit>(FForm.get(), QStringLiteral("EditPassword")); }
    QPushButton *button(const char *name) const { return controlOf<QPushButton>(FForm.get(), QLatin1String(name)); }
    QWidget *gearImage() const { return controlOf<QWidget>(FForm.get(), QStringLiteral("ImageSettings")); }

    // Released in cleanup in the reverse order of this declaration: the login form first, then the
    // settings form, then the terminal.
    std::unique_ptr<HostedTerminal> FTerminal;
    std::unique_ptr<TImpostazioniForm> FSettings;
    std::unique_ptr<TLoginForm> FForm;
    int FCallbacks = 0;
};

int main(int argc, char *argv[])
{
    // The application's own object: its top-level handler shows what no screen caught.
    TApplication app(argc, argv);
    // qExec runs each private slot as a test, with init and cleanup around each one and each data
    // row.
    TestLoginForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loginform.moc"
