#pragma once

#include <QObject>

class QSocketNotifier;

// Takes SIGTERM, SIGINT and SIGHUP as a quit of the application, the same as the window
// system's: the windows close and the event loop ends. The signal handler only ends the request
// a screen may be waiting for (AbortBlockingRequests) and writes a byte to a socket; the quit
// itself runs in the event loop. One at a time; the default handling comes back when it goes.
class QuitOnSignals final : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignals(QObject *parent = nullptr);
    ~QuitOnSignals() override;

private:
    void SignalArrived();

    QSocketNotifier *FNotifier = nullptr;
};
