#pragma once

#include "HttpClient.h"

#include <chrono>
#include <cmath>

// Stands in for the wait screen: notes what it was asked to wait for and gives up at once, so
// the caller gets the error of the first try.
class GivingUpWait final : public INetworkWait
{
public:
    GivingUpWait() : FPrevious(SetNetworkWait(this)) {}
    ~GivingUpWait() override { SetNetworkWait(FPrevious); }

    void waitFor(IUnsentRequest &request) override
    {
        ++calls;
        seconds = int(std::lround(
            std::chrono::duration<double>(request.deadline() - std::chrono::steady_clock::now()).count()));
        request.giveUp();
        request.retry();
    }

    int calls = 0;
    int seconds = -1; // how long the tries would have gone on

private:
    INetworkWait *FPrevious;
};

