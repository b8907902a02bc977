/*
 * Runs the demo host as a child process and takes the first line it writes to stdout as its
 * address; it also logs a user in at the host the settings name. Stderr is forwarded to the test's
 * own, while stdout stays buffered for stop() to return.
 */
#include "DemoHostProcess.h"

#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "Session.h"

#include <QDeadlineTimer>

DemoHostProcess::DemoHostProcess(const QString &program, const QString &dbPath)
{
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the host choose a free port, which is why its address has to be read back.
    FProcess.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dbPath});
    // The host's first line is its address.
    const QDeadlineTimer deadline(20000);
    // Polls in 100 ms steps and gives up when the process exits or 20 s pass; readLine then yields
    // nothing usable and FUrl stays empty.
    while (!FProcess.canReadLine() && FProcess.state() != QProcess::NotRunning && !deadline.hasExpired())
        FProcess.waitForReadyRead(100);
    const QString line = QString::fromUtf8(FProcess.readLine()).trimmed();
    // Only a loopback http address is taken, so any other first line leaves url() empty.
    if (line.startsWith(QStringLiteral("http://127.0.0.1:")))
        FUrl = line;
}

DemoHostProcess::~DemoHostProcess()
{
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished();
    }
}

QString DemoHostProcess::stop()
{
    FProcess.terminate();
    FProcess.waitForFinished(20000);
    // Returns what the host wrote after the first line, which the constructor has already
    // consumed.
    return QString::fromUtf8(FProcess.readAllStandardOutput());
}

bool LogInAtDemoHost(const QString &utente)
{
    // The demo's password is the user name itself, so utente is passed for both fields.
    const auto answer = JsonToObject<TLoginResponse>(
        HttpPostJson(QStringLiteral("user/login"), ObjectToJsonString(TOlvanUserLoginRequest{utente, utente})));
    // A null answer means the reply could not be parsed, which is treated like a refusal.
    if (!answer || !answer->isSuccess())
        return false;
    SetCurrentSession(std::make_shared<TSessione>(TSessione{answer->FUserId, utente, utente, answer->FDitta}));
    return true;
}
