#pragma once

#include "DemoExchangeLog.h"

#include <QString>

#include <cstdio>
#include <memory>
#include <mutex>

class DemoEndpoints;
struct DemoReply;

// The demo host on HTTP: every POST goes to the endpoints, every request gets one line in the
// log (time, path, user, outcome), flushed at once so a script or a tail sees it. A browser gets
// the page at "/": the last exchanges and the warehouse's tables ("/state"), read-only; and the
// endpoints' paths at "/paths".
class DemoHttpServer final
{
public:
    DemoHttpServer(DemoEndpoints &endpoints, std::FILE *logFile);
    ~DemoHttpServer();
    Q_DISABLE_COPY_MOVE(DemoHttpServer)

    // Binds the address and port (0: a free port the system picks); the port, or -1.
    int bind(const QString &address, int port);
    // Serves until stop() is called from another thread.
    void listen();
    void stop();

private:
    void log(const QString &method, const QString &path, const DemoReply &reply);

    class Listener;

    DemoEndpoints &FEndpoints;
    std::unique_ptr<Listener> FServer;
    std::FILE *FLog;
    std::mutex FLogMutex;
    DemoExchangeLog FExchanges;
};
