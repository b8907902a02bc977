#include "AppTesting.h"
#include "OpenScreens.h"
#include "Session.h"
#include "TApplication.h"
#include "TMainForm.h"
#include "TTermInfo7Form.h"
#include "TestSession.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

// The window system closing the login screen before the menu, as it may when it closes every
// window: the order in which the application closes its windows is not fixed.
class LoginClosedFirst final : public QObject
{
public:
    LoginClosedFirst() { qApp->installEventFilter(this); }
    ~LoginClosedFirst() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            for (TLoginForm *login : openLoginScreens())
                login->close();
        return false;
    }
};

// How the quit comes from outside: a signal, or the window system's own quit.
void quitFromOutside(int signal)
{
    if (signal)
        std::raise(signal);
    else
        QCoreApplication::quit();
}

} // namespace

// A quit from outside while the terminal waits at its login screen ends the application once
// and cleanly, whatever is open.
class TestOutsideQuit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void outsideQuit_withLoginOpen_endsOnce_data() { quitKinds(); }
    void outsideQuit_withLoginOpen_endsOnce()
    {
        QFETCH(int, signal);
        HostedTerminal terminal;
        TMainForm menu;
        menu.show();
        menu.activateWindow();
        QTRY_COMPARE(openLoginScreens().size(), 1);
        LoginScreensShown shown;
        LoginClosedFirst order;

        QCOMPARE(runUntilQuit(signal), 0);

        QCOMPARE(shown.count, 0);
        QVERIFY(openLoginScreens().isEmpty());
        QVERIFY(!menu.isVisible());
        QVERIFY(terminal.messages.texts().isEmpty());
    }

    // A dialog that waits for its answer does not hold the application up; its caller hears
    // nothing.
    void outsideQuit_withFloorAsked_closesItUnanswered_data() { quitKinds(); }
    void outsideQuit_withFloorAsked_closesItUnanswered()
    {
        QFETCH(int, signal);
        HostedTerminal terminal;
        terminal.host.answerJson("/user/lingue", "{}");
        LogInForTest(QStringLiteral("D01"));
        TMainForm menu;
        menu.show();
        menu.activateWindow();
        QTRY_VERIFY(menu.isActiveWindow());
        int answers = 0;
        QPointer<TTermInfo7Form> floor = new TTermInfo7Form(&menu, [&](qint32) { ++answers; });
        floor->show();

        QCOMPARE(runUntilQuit(signal), 0);

        QVERIFY(!floor || !floor->isVisible());
        QVERIFY(!menu.isVisible());
        QCOMPARE(answers, 0);
        QVERIFY(!CurrentSession());
    }

private:
    static void quitKinds()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("window system") << 0;
    }

    // The application's event loop, from the quit to its end.
    static int runUntilQuit(int signal)
    {
        QTimer::singleShot(0, qApp, [signal] { quitFromOutside(signal); });
        // Only a guard: an application that never ends fails here instead of hanging.
        QTimer hang;
        hang.setSingleShot(true);
        QObject::connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        hang.start(10000);
        return QCoreApplication::exec();
    }
};

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestOutsideQuit test;
    // The test's own crash handler would take SIGTERM and SIGINT from the application.
    QStringList arguments = QCoreApplication::arguments();
    arguments << QStringLiteral("-nocrashhandler");
    return QTest::qExec(&test, arguments);
}

#include "tst_outsidequit.moc"
