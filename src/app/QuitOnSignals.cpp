#include "QuitOnSignals.h"

#include "Guard.h"
#include "HttpClient.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGHUP: the terminal's session or the window it was started from has ended.
constexpr std::array quitSignals{SIGTERM, SIGINT, SIGHUP};
// [0] read by the event loop, [1] written by the signal handler.
int wakeUp[2] = {-1, -1};

extern "C" void onQuitSignal(int)
{
    const int savedErrno = errno;
    // The event loop cannot hear of the quit while a screen waits for the host: that wait
    // ends first.
    AbortBlockingRequests();
    const char byte = 1;
    // Non-blocking: with the socket full a quit is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wakeUp) != 0) {
        qWarning("SIGTERM and SIGINT end the terminal without closing its screens: no socket pair (%d)", errno);
        return;
    }
    FNotifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, GuardedSlot(this, &QuitOnSignals::SignalArrived));

    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : quitSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals()
{
    if (!FNotifier)
        return;
    for (const int signal : quitSignals)
        std::signal(signal, SIG_DFL);
    delete FNotifier;
    ::close(wakeUp[0]);
    ::close(wakeUp[1]);
    wakeUp[0] = wakeUp[1] = -1;
}

void QuitOnSignals::SignalArrived()
{
    std::array<char, 64> bytes;
    while (::read(wakeUp[0], bytes.data(), bytes.size()) > 0) {
    }
    QCoreApplication::quit();
}
