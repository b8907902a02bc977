/*
 * Holds the one process-wide session and the watchers told of its changes, both under a single
 * mutex. SetCurrentSession swaps the pointer, drops watchers whose context is gone and copies the
 * list. It then runs each callback through invokeMethod, in its context's thread.
 */
#include "Session.h"

#include <QPointer>

#include <mutex>
#include <vector>

namespace {

std::mutex sessionMutex;
std::shared_ptr<const TSessione> currentSession;

struct Watcher
{
    QPointer<QObject> context;
    std::function<void()> changed;
};
std::vector<Watcher> watchers; // under sessionMutex

} // namespace

std::shared_ptr<const TSessione> CurrentSession()
{
    std::lock_guard lock(sessionMutex);
    return currentSession;
}

void SetCurrentSession(std::shared_ptr<const TSessione> session)
{
    std::vector<Watcher> toTell;
    {
        std::lock_guard lock(sessionMutex);
        currentSession = std::move(session);
        std::erase_if(watchers, [](const Watcher &w) { return w.context.isNull(); });
        toTell = watchers;
    }
    // Outside the lock: a watcher reads the session it is told of.
    for (const Watcher &w : toTell)
        if (w.context)
            QMetaObject::invokeMethod(w.context.data(), w.changed);
}

void ClearCurrentSession()
{
    SetCurrentSession(nullptr);
}

void OnSessionChange(QObject *context, std::function<void()> changed)
{
    std::lock_guard lock(sessionMutex);
    // A watcher leaves only when its context is destroyed; registering twice calls it twice.
    watchers.push_back({context, std::move(changed)});
}
