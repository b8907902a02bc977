#include "AppTesting.h"
#include "NetworkWait.h"
#include "OpenScreens.h"
#include "QuitTesting.h"
#include "Session.h"
#include "TApplication.h"
#include "TAttesaReteForm.h"
#include "TLoginForm.h"
#include "TMainForm.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

// A signal while a screen waits for the network. A test of its own: from the signal on, every
// request the user-interface thread makes fails at once, as the application is ending.
class TestQuitDuringNetworkWait : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The host is gone and the wait would last ten minutes: a signal ends it at once, and the
    // quit follows, the failure in the terminal's output, not in a dialog.
    void outsideQuit_whileTheLoginWaitsForTheNetwork_endsTheWait()
    {
        HostedTerminal terminal;
        QString url;
        {
            LoopbackHost gone;
            url = gone.url();
        }
        WriteSetting(QStringLiteral("Url"), url);
        WriteSetting(QStringLiteral("AttesaRete"), QStringLiteral("600"));
        const NetworkWait wait;
        TMainForm menu;
        menu.show();
        menu.activateWindow();
        QTRY_COMPARE(openLoginScreens().size(), 1);
        TLoginForm *login = openLoginScreens().constFirst();
        bool signalled = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<TAttesaReteForm *>(w) && w->isVisible() && !std::exchange(signalled, true))
                    ::kill(::getpid(), SIGTERM);
        });
        watch.start(50);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Errore di comunicazione con l'host (POST %1/user/login): "
                                                       "richiesta interrotta: il terminale si sta chiudendo")
                                            .arg(url)));

        const int exitCode = RunUntilQuit([&] { login->findChild<QPushButton *>(QStringLiteral("ButtonLogin"))->click(); });

        QVERIFY(signalled);
        QCOMPARE(exitCode, 0);
        // every window closed, the wait's first, with no error dialog on the way out
        for (const QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
};

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestQuitDuringNetworkWait test;
    return ExecWithoutCrashHandler(&test);
}

#include "tst_quitduringnetworkwait.moc"
