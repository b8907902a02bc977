#include "AppTesting.h"
#include "BackgroundRequest.h"
#include "BarcodeImage.h"
#include "FakeCameraSource.h"
#include "OpenScreens.h"
#include "QuitTesting.h"
#include "Scanner.h"
#include "Session.h"
#include "TApplication.h"
#include "TestSession.h"
#include "TFormScan.h"
#include "TLabrixECommerceForm.h"
#include "TLabrixECommerceSession.h"
#include "TMainForm.h"
#include "TPrintQueue.h"
#include "TTermInfo7Form.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <functional>


using namespace std::chrono_literals;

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

LoopbackHost::Answer slowly(const QByteArray &body)
{
    LoopbackHost::Answer a;
    a.body = body;
    a.delay = 1500ms;
    return a;
}

} // namespace

// A quit from outside ends the application once and cleanly, whatever is open: the login
// screen, a dialog waiting for its answer, work still on its way to the host.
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

    // Packing refuses its close while a call is out, so that the answer reaches the operator;
    // a quit still ends the application.
    void outsideQuit_withPackingCallPending_isNotDropped_data() { quitKinds(); }
    void outsideQuit_withPackingCallPending_isNotDropped()
    {
        QFETCH(int, signal);
        HostedTerminal terminal;
        terminal.host.answerJson("/user/lingue", "{}");
        terminal.host.answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
        terminal.host.answer("/Labrix/E-Commerce/ScanPkList", slowly(R"({"Status":"0","Messaggio":"Lavorazione chiusa"})"));
        LogInForTest(QStringLiteral("D01"));
        QPointer<TLabrixECommerceForm> packing = new TLabrixECommerceForm(nullptr);
        packing->show();
        QVERIFY(QTest::qWaitForWindowActive(packing));
        ScanInto(packing->findChild<QLineEdit *>(QStringLiteral("EditBarcode")), QStringLiteral("LAV-77"));
        QVERIFY(packing->Session()->IsBusy());

        QCOMPARE(runUntilQuit(signal), 0);

        QVERIFY(!packing || !packing->isVisible());
        QVERIFY(terminal.messages.texts().isEmpty());
        delete packing.data();
        BackgroundRequestPool()->waitForDone();
    }

    // The camera scanner refuses its close while codes wait for their print, and asks the
    // operator to wait; a quit neither waits nor asks, and the codes whose print was not
    // confirmed are named in the terminal's output, to be read again.
    void outsideQuit_withCameraCodesWaiting_namesThemOnTheWayOut_data() { quitKinds(); }
    void outsideQuit_withCameraCodesWaiting_namesThemOnTheWayOut()
    {
        QFETCH(int, signal);
        HostedTerminal terminal;
        terminal.host.answerJson("/user/lingue", "{}");
        terminal.host.answer("/Labrix/Stampa", slowly(R"({"Status":"1"})"));
        LogInForTest(QStringLiteral("D01"));
        TLabrixMorvelWayPrintInfo target;
        target.FServer = QStringLiteral("MW1");
        target.FStampante1 = 3;
        target.FStampante2 = 4;
        auto camera = std::make_unique<TFakeCameraSource>(
            QList<QImage>(4, MakeBarcodeFrame(QStringLiteral("AAA111111"), false))
                + QList<QImage>(4, MakeBarcodeFrame(QStringLiteral("BBB222222"), false)),
            40ms);
        QPointer<TFormScan> scanner = new TFormScan(nullptr, std::move(camera), TLabrixModo::lbmStandard, target,
                                                    std::make_shared<TLabrixListaUscita>(), false);
        scanner->show();
        QVERIFY(QTest::qWaitForWindowExposed(scanner));
        QTRY_COMPARE(scanner->findChild<QListWidget *>(QStringLiteral("ListView"))->count(), 2);
        // In the order the camera read them, which depends on where its first frame fell.
        const QString codes = QRegularExpression::escape(
            UnprintedCodesText({QStringLiteral("AAA111111"), QStringLiteral("BBB222222")}));
        const QString swapped = QRegularExpression::escape(
            UnprintedCodesText({QStringLiteral("BBB222222"), QStringLiteral("AAA111111")}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u'^' + codes + u'|' + swapped + u'$'));

        QCOMPARE(runUntilQuit(signal), 0);

        QVERIFY(!scanner || !scanner->isVisible());
        QVERIFY(terminal.messages.texts().isEmpty());
        delete scanner.data();
        BackgroundRequestPool()->waitForDone();
    }

private:
    static void quitKinds()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("window system") << 0;
    }

    static int runUntilQuit(int signal)
    {
        return RunUntilQuit([signal] { quitFromOutside(signal); });
    }

};

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestOutsideQuit test;
    return ExecWithoutCrashHandler(&test);
}

#include "tst_outsidequit.moc"
