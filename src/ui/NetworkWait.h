#pragma once

#include "HttpClient.h"

// The wait the operator sees while a request that never reached the host is sent again
// (HttpClient.h): the tries run on a thread of their own, and the user-interface thread shows
// TAttesaReteForm until they end. The window is modal and takes the keyboard, so
// nothing starts a second request meanwhile. Installed for its lifetime; the application holds
// one.
class NetworkWait final : public INetworkWait
{
public:
    NetworkWait();
    ~NetworkWait() override;

    void waitFor(IUnsentRequest &request) override;

private:
    INetworkWait *FPrevious;
};
