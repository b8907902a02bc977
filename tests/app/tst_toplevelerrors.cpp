#include "AppTesting.h"
#include "Guard.h"
#include "RecordingMessageBox.h"
#include "TApplication.h"
#include "Session.h"
#include "TImpostazioniForm.h"
#include "TMainForm.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "Touch.h"
#include "UnansweredAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

// An error that no screen catches ends its handler at the terminal's boundary and is shown in
// the error dialog; the application and the screen go on as they were.
class TestTopLevelErrors : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void errorFromButtonHandler_showsErrorDialog_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("terminal error") << 0 << QStringLiteral("Quantità non valida: «12,5»");
        QTest::newRow("standard exception") << 1 << QStringLiteral("vector::at");
        QTest::newRow("anything else") << 2 << QStringLiteral("Errore imprevisto.");
    }
    void errorFromButtonHandler_showsErrorDialog()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QWidget screen;
        screen.resize(376, 608);
        auto *button = new QPushButton(QStringLiteral("Conferma"), &screen);
        button->setGeometry(9, 56, 358, 64);
        int pressed = 0;
        ConnectClick(button, &screen, [&] {
            ++pressed;
            if (kind == 0)
                throw ETerminalError(shown);
            if (kind == 1)
                throw std::out_of_range("vector::at");
            throw 42;
        });
        screen.show();

        TOUCH(button);

        QTRY_VERIFY(visibleErrorDialog());
        QMessageBox *dialog = visibleErrorDialog();
        QCOMPARE(dialog->text(), shown);
        QCOMPARE(dialog->icon(), QMessageBox::Critical);
        QCOMPARE(dialog->buttons().size(), 1);
        QVERIFY(dialog->button(QMessageBox::Ok));
        QVERIFY(screen.isVisible());

        QPointer<QMessageBox> gone = dialog;
        TOUCH(dialog->button(QMessageBox::Ok));
        QTRY_VERIFY(!gone);

        TOUCH(button);
        QCOMPARE(pressed, 2);
        QTRY_VERIFY(visibleErrorDialog());
        visibleErrorDialog()->close();
    }

    // An error that got past the guard of the handlers still ends in the error dialog.
    void errorPastTheGuard_isShownByTheApplication()
    {
        class Failing final : public QObject
        {
        protected:
            bool event(QEvent *event) override
            {
                if (event->type() == QEvent::User)
                    throw ETerminalError(QStringLiteral("Risposta non valida"));
                return QObject::event(event);
            }
        } failing;
        QEvent user(QEvent::User);

        QVERIFY(QApplication::sendEvent(&failing, &user));

        QVERIFY(visibleErrorDialog());
        QCOMPARE(visibleErrorDialog()->text(), QStringLiteral("Risposta non valida"));
        visibleErrorDialog()->close();
    }

    // The settings file cannot be written: the operator reads why, and the screen stays open
    // with what was typed.
    void unwritableSettingsFile_salvaShowsErrorAndScreenStays()
    {
        TestHome home;
        RecordingMessageBox messages;
        QVERIFY(QDir().mkpath(home.settingsFile())); // a folder where the file should be
        TImpostazioniForm settings;
        int callbacks = 0;
        settings.OnImpostazioniCallback = [&] { ++callbacks; };
        settings.show();
        auto *edit = settings.findChild<QLineEdit *>(QStringLiteral("EditRestUrl"));
        QTest::keyClicks(edit, QStringLiteral("http://wms:8080"));

        TOUCH(settings.findChild<QPushButton *>(QStringLiteral("ButtonSalva")));
        AnswerUnansweredAddress();

        QTRY_VERIFY(visibleErrorDialog());
        QVERIFY2(visibleErrorDialog()->text().startsWith(QStringLiteral("Impossibile salvare le impostazioni")),
                 qPrintable(visibleErrorDialog()->text()));
        QVERIFY(messages.texts().isEmpty());
        QVERIFY(settings.isVisible());
        QCOMPARE(edit->text(), QStringLiteral("http://wms:8080"));
        QCOMPARE(callbacks, 0);
        visibleErrorDialog()->close();
    }

    // A host that cannot give the main menu's texts shows its error once: the activation the
    // error dialog gives back when it closes does not load again, a later one does.
    void failedMenuTranslations_showErrorOnceThenMenuIsUsable()
    {
        HostedTerminal terminal;
        terminal.host.answer("/user/lingue", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        auto session = std::make_shared<TSessione>();
        session->FUtente = QStringLiteral("mario");
        session->FDitta = QStringLiteral("D01");
        SetCurrentSession(session);
        TMainForm menu;
        menu.show();
        menu.activateWindow();

        QTRY_VERIFY(visibleErrorDialog());
        QVERIFY(visibleErrorDialog()->text().contains(QStringLiteral("HTTP 500")));
        QCOMPARE(terminal.host.requestCount(), 1);
        QPointer<QMessageBox> dialog = visibleErrorDialog();
        TOUCH(dialog->button(QMessageBox::Ok));
        QTRY_VERIFY(!dialog);
        // The window system gives the activation back to the menu once the dialog has gone.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&menu, &activate);
        QCOMPARE(terminal.host.requestCount(), 1);
        QVERIFY(!visibleErrorDialog());

        // Back from another screen: the texts are loaded again.
        terminal.host.answerJson("/user/lingue", "{}");
        QApplication::sendEvent(&menu, &activate);
        QCOMPARE(terminal.host.requestCount(), 2);
        menu.close();
        ClearCurrentSession();
    }
};

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestTopLevelErrors test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toplevelerrors.moc"
