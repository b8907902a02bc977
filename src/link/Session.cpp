#include "Session.h"

#include <mutex>

namespace {
std::mutex sessionMutex;
std::shared_ptr<const TSessione> currentSession;
} // namespace

std::shared_ptr<const TSessione> CurrentSession()
{
    std::lock_guard lock(sessionMutex);
    return currentSession;
}

void SetCurrentSession(std::shared_ptr<const TSessione> session)
{
    std::lock_guard lock(sessionMutex);
    currentSession = std::move(session);
}

void ClearCurrentSession()
{
    SetCurrentSession(nullptr);
}
