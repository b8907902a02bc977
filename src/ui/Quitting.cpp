#include "Quitting.h"

#include <utility>

namespace {
// The user-interface thread's: only it closes windows.
bool quitting = false;
} // namespace

bool ApplicationQuitting()
{
    return quitting;
}

QuitInProgress::QuitInProgress()
    : FPrevious(std::exchange(quitting, true))
{
}

QuitInProgress::~QuitInProgress()
{
    quitting = FPrevious;
}
