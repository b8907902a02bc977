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
        return guardedNotify(receiver, event);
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
