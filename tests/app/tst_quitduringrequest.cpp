#include "AppTesting.h"
#include "OpenScreens.h"
#include "QuitTesting.h"
#include "RawHost.h"
#include "Session.h"
#include "TApplication.h"
#include "TLoginForm.h"
#include "TMainForm.h"

#include <QPushButton>
#include <QTest>

#include <chrono>
#include <thread>

#include <signal.h>
#include <unistd.h>

using namespace std::chrono_literals;

// A signal while a screen waits for the host. A test of its own: from the signal on, every
// request the user-interface thread makes fails at once, as the application is ending.
class TestQuitDuringRequest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // A host or proxy dripping its answer a byte at a time holds the login screen until the
    // request's total limit; a signal ends the wait at once, and the quit follows. No error
    // dialog flashes on the way out: the failure goes to the terminal's output.
    void outsideQuit_whileTheLoginWaitsForADrippingHost_endsTheWait()
    {
        HostedTerminal terminal;
        const QByteArray json = R"({"Status":"1","UserId":3,"Ditta":"D01"})";
        RawHost host("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                     + QByteArray::number(json.size()) + "\r\n\r\n" + json);
        host.dripEvery(1s); // under the 10 s read limit, a minute in all
        WriteSetting(QStringLiteral("Url"), host.url());
        TMainForm menu;
        menu.show();
        menu.activateWindow();
        QTRY_COMPARE(openLoginScreens().size(), 1);
        TLoginForm *login = openLoginScreens().constFirst();
        std::thread signaller;
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Errore di comunicazione con l'host (POST %1/user/login): "
                                                       "richiesta interrotta: il terminale si sta chiudendo")
                                            .arg(host.url())));

        const int exitCode = RunUntilQuit([&] {
            // From outside, while the screen waits for the host.
            signaller = std::thread([] {
                std::this_thread::sleep_for(300ms);
                ::kill(::getpid(), SIGTERM);
            });
            login->findChild<QPushButton *>(QStringLiteral("ButtonLogin"))->click();
        });
        signaller.join();

        QCOMPARE(exitCode, 0);
        QVERIFY(!visibleErrorDialog());
        QVERIFY(!CurrentSession());
        QVERIFY(openLoginScreens().isEmpty());
        QVERIFY(!menu.isVisible());
    }
};

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestQuitDuringRequest test;
    return ExecWithoutCrashHandler(&test);
}

#include "tst_quitduringrequest.moc"
