#include "TApplication.h"

#include "Guard.h"
#include "QuitOnSignals.h"
#include "Quitting.h"
#include "Version.h"

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(ApplicationName());
    new QuitOnSignals(this);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // A quit, from wherever it comes, closes every window for good: from its first event filter
    // on, the screens it closes know it.
    if (receiver == this && event->type() == QEvent::Quit) {
        const QuitInProgress quitting;
        const bool handled = guardedNotify(receiver, event);
        // Never dropped: Qt gives a quit up for good when a window refuses to close, and
        // nothing may keep the terminal from ending once asked (work still in flight on the
        // thread pool is waited for as the application object goes).
        QCoreApplication::exit(0);
        return handled;
    }
    return guardedNotify(receiver, event);
}

bool TApplication::guardedNotify(QObject *receiver, QEvent *event)
{
    // The last net: every handler of the terminal runs guarded (Guard.h), so an error should
    // never get here; one that does has already passed through Qt's code.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCaughtError();
    }
    // The handler did receive the event; it failed, and the dialog has said so.
    return true;
}
