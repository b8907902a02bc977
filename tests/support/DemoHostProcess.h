#pragma once

#include <QProcess>
#include <QString>

// The real demo host process, on a free loopback port, with a database of its own: for the
// tests that run the terminal's screens against it. Killed when the test lets it go.
class DemoHostProcess
{
public:
    // Starts program (the wmsterm-demohost executable) on the database file dbPath and waits
    // up to 20 s for its address.
    DemoHostProcess(const QString &program, const QString &dbPath);
    ~DemoHostProcess();
    DemoHostProcess(const DemoHostProcess &) = delete;
    DemoHostProcess &operator=(const DemoHostProcess &) = delete;

    // The host's address ("http://127.0.0.1:<port>"), empty when it did not start.
    const QString &url() const { return FUrl; }
    // Ends the host as an operator would (SIGTERM) and returns everything it logged.
    QString stop();
    QProcess &process() { return FProcess; }

private:
    QProcess FProcess;
    QString FUrl;
};

// Logs utente in at the host the settings name, with the demo's password (the user name), and
// makes it the current session. False when the host refused.
bool LogInAtDemoHost(const QString &utente);
