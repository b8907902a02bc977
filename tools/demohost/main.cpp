/*
 * Starts the demo host: reads port, database file and bind address, opens the warehouse, binds the
 * HTTP server and prints the bound URL as the first line of standard output. It then serves until
 * SIGINT or SIGTERM arrives. Those signals are blocked in every thread and taken by one stopper
 * thread with sigwait, which calls server.stop. When listen returns for any reason, the main
 * thread wakes that thread with pthread_kill and joins it. An ETerminalError while opening or
 * serving ends the host with status 1; a bad port ends it with 2.
 */
#include "DemoEndpoints.h"
#include "DemoHttpServer.h"
#include "DemoWarehouse.h"
#include "TerminalError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <future>
#include <pthread.h>
#include <thread>

namespace {

// Flushes after each line, so a script reading the pipe sees the address at once instead of when a
// buffer fills.
void printLine(std::FILE *to, const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), to);
    std::fflush(to);
}

bool isLoopback(const QString &address)
{
    return address.startsWith(QLatin1StringView("127.")) || address == QLatin1StringView("::1")
        || address == QLatin1StringView("localhost");
}

} // namespace

int main(int argc, char *argv[])
{
    // Ctrl+C and SIGTERM are taken by one thread with sigwait, so the host stops between
    // requests and closes its database; blocked before any thread starts, so all inherit it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A script that reads the address and closes the pipe must not end the host at its next log line.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wmsterm-demohost"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Demo warehouse host for the wmsterm terminal: answers the terminal's requests from a SQLite "
                       "database, created with demo operators, companies, pallets and positions when missing.\n"
                       "The first line written to standard output is the host address to put in the "
                       "terminal's settings; then one line per request."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port; 0 picks a free one."),
                                        QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("SQLite database file."),
                                      QStringLiteral("file"), QStringLiteral("wmsterm-demo.sqlite"));
    const QCommandLineOption bindOption(QStringLiteral("bind"), QStringLiteral("Address to listen on."),
                                        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    parser.addOptions({portOption, dbOption, bindOption});
    parser.process(app);

    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    // toInt fails on text that is not a number; 65536 or more is refused. 0 passes and lets bind
    // pick the port.
    if (!portOk || port < 0 || port > 65535) {
        printLine(stderr, QStringLiteral("wmsterm-demohost: not a port: %1").arg(parser.value(portOption)));
        return 2;
    }
    const QString address = parser.value(bindOption);

    try {
        DemoWarehouse warehouse(parser.value(dbOption));
        DemoEndpoints endpoints(warehouse);
        DemoHttpServer server(endpoints, stdout);
        // Returns the port actually bound, which differs from port when 0 was given, or a negative
        // number on failure.
        const int bound = server.bind(address, port);
        if (bound < 0) {
            printLine(stderr, QStringLiteral("wmsterm-demohost: cannot listen on %1 port %2 "
                                             "(port in use, or not an address of this machine)")
                                  .arg(address)
                                  .arg(port));
            return 1;
        }
        const QString host = address.contains(u':') ? u'[' + address + u']' : address;
        const QString url = QStringLiteral("http://%1:%2").arg(host).arg(bound);
        printLine(stdout, url);
        printLine(stderr, QStringLiteral("wmsterm-demohost: database %1; demo logins mario/mario, john/john; "
                                         "the warehouse in a browser at %2/; Ctrl+C stops it")
                              .arg(QFileInfo(parser.value(dbOption)).absoluteFilePath(), url));
        if (!isLoopback(address))
            printLine(stderr, QStringLiteral("wmsterm-demohost: warning: reachable from other machines, "
                                             "with no TLS and demo passwords; use only on a test network"));

        // Tells the stopper that listen has returned. The lambda keeps its own copy of the shared
        // future.
        std::promise<void> listenEnded;
        std::shared_future<void> ended = listenEnded.get_future().share();
        std::thread stopper([&server, ended, &stopSignals] {
            int signal = 0;
            // The signal is already blocked in this thread, so sigwait receives it here instead of
            // it ending the process.
            sigwait(&stopSignals, &signal);
            // A signal just before listen() starts would find nothing to stop: try until it ends.
            do
                server.stop();
            while (ended.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
        });
        server.listen();
        // Set before pthread_kill, so a stopper woken by that SIGTERM finds ended ready after its
        // first stop call and returns.
        listenEnded.set_value();
        pthread_kill(stopper.native_handle(), SIGTERM); // ends the waiting thread when no signal came
        stopper.join();
    } catch (const ETerminalError &e) {
        printLine(stderr, QStringLiteral("wmsterm-demohost: %1").arg(e.text()));
        return 1;
    }
    return 0;
}
