// The terminal's side of bench_startup: the start-up of src/app/main.cpp, to the main menu's
// first paint, which it reports. With "--every-screen" it then logs in on the login screen as
// an operator does (the settings point at a demo host) and opens every screen of the
// sub-menus, one after the other, and reports its peak memory.

#include "AfterFirstPaint.h"
#include "BenchFigures.h"
#include "CurlLibrary.h"
#include "FirstPaint.h"
#include "HandHeldWindows.h"
#include "NetworkWait.h"
#include "ScanSounds.h"
#include "Session.h"
#include "TApplication.h"
#include "TLoginForm.h"
#include "TMainForm.h"
#include "TSubMenuForm.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_startup_terminal: %s\n", what);
    std::exit(1);
}

// Runs the event loop until done holds, or fails after a while.
void until(const std::function<bool()> &done, const char *what)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        if (std::chrono::steady_clock::now() > deadline)
            fail(what);
    }
}

// The event loop for a moment, for what a screen asks the host and paints when it opens. The
// screens closed meanwhile are deleted, as the terminal's event loop deletes them: outside
// exec() processEvents leaves deferred deletions waiting for ever.
void settle()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::set<QWidget *> visibleWindows()
{
    std::set<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows.insert(w);
    return windows;
}

QLineEdit *loginEdit(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *login = qobject_cast<TLoginForm *>(w); login && login->isVisible())
            return login->findChild<QLineEdit *>(QLatin1String(name));
    return nullptr;
}

// What a scanner does: the code typed, then Enter. The name the last login left in the box is
// typed over.
void scanInto(QLineEdit *edit, const QString &code)
{
    edit->setFocus();
    edit->setText(code);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
}

// Clicks entry and closes every window it opened, once they have painted.
int openAndClose(QPushButton *entry)
{
    const std::set<QWidget *> before = visibleWindows();
    entry->click();
    settle();
    int opened = 0;
    for (QWidget *w : visibleWindows()) {
        if (!before.count(w)) {
            w->deleteLater();
            ++opened;
        }
    }
    settle();
    return opened;
}

// The number of windows opened.
int openEveryScreen(TMainForm &menu)
{
    int opened = 0;

    for (const char *name :
         {"Button1IngressoColli", "Button2RiposizColli", "Button3UscitaColli", "Button4PosizPallet", "Button5Controlli"}) {
        auto *button = menu.findChild<QPushButton *>(QLatin1String(name));
        if (!button)
            fail("a menu entry is missing");
        const std::set<QWidget *> before = visibleWindows();
        button->click();
        settle();
        for (QWidget *w : visibleWindows()) {
            if (before.count(w))
                continue;
            if (auto *subMenu = qobject_cast<TSubMenuForm *>(w)) {
                for (QPushButton *entry : subMenu->findChildren<QPushButton *>()) {
                    if (entry->isVisible() && entry->isEnabled() && !entry->objectName().contains(u"Chiudi"))
                        opened += openAndClose(entry);
                }
            }
            w->deleteLater();
            ++opened;
        }
        settle();
    }
    return opened;
}

} // namespace

int main(int argc, char *argv[])
{
    // The libraries loaded and linked, before any of the program's own code.
    ReportMoment("main entered");
    const bool everyScreen = argc > 1 && QByteArrayView(argv[1]) == "--every-screen";

    // As src/app/main.cpp starts the terminal, with the moment each part is done.
    TApplication app(argc, argv);
    ReportMoment("application");
    const HandHeldWindows handHeld;
    const NetworkWait networkWait;
    TMainForm mainForm;
    ReportMoment("main menu made");
    bool soundsLoaded = false;
    new AfterFirstPaint([&soundsLoaded] {
        InstallScanSoundPlayer(std::make_unique<ScanSounds>());
        ReportMoment("scan sounds loaded after it");
        PreloadCurl();
        soundsLoaded = true;
    });
    FirstPaint painted(&mainForm);
    mainForm.show();
    mainForm.activateWindow();
    painted.waitAndReport();
    until([&soundsLoaded] { return soundsLoaded; }, "the scan sounds were not loaded");
    std::printf("peak at first paint %ld\n", statusKb("VmHWM"));

    if (everyScreen) {
        // A dialog that waits for an answer in a loop of its own is answered.
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->reject();
            else if (QWidget *other = QApplication::activeModalWidget())
                other->close();
        });
        answerer.start(100);
        until([] { return loginEdit("EditUtente") != nullptr; }, "no login screen");
        scanInto(loginEdit("EditUtente"), QStringLiteral("mario"));
        scanInto(loginEdit("EditPassword"), QStringLiteral("mario"));
        until([] { return CurrentSession() && !loginEdit("EditUtente"); }, "the login was not taken");
        settle();
        std::printf("screens %d\n", openEveryScreen(mainForm));
        std::printf("peak %ld\n", statusKb("VmHWM"));
    }
    InstallScanSoundPlayer(nullptr);
    return 0;
}
