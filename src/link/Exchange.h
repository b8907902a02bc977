#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>

// One exchange with the host as the channel saw it, for whoever keeps a record of them (the
// support log). The bodies are the bytes as they went and came, shared with the channel's own
// (no copy is made for the record).
struct TExchange
{
    QDateTime started;             // when the request left (UTC)
    QString operatorName;          // the session's operator then, empty before a login
    QString path;                  // below the host address, as the caller named it
    long httpStatus = 0;           // 0 when no HTTP answer came
    std::chrono::milliseconds elapsed{0};
    QByteArray request;
    QByteArray answer;             // as the host sent it (before decoding); empty when none came
    QString failure;               // the channel's error text; empty when the exchange succeeded
};

// Called after every exchange, on the thread that made it (any thread), before the caller gets
// its answer or its error: it must be quick and must not raise. One observer for the process;
// an empty function removes it. A request already running may still report to the observer
// set before.
using ExchangeObserver = std::function<void(const TExchange &)>;
void SetExchangeObserver(ExchangeObserver observer);

// Times one exchange and hands it to the observer when it ends (the channel's side of the hook).
// Costs nothing but a clock reading while no observer is set.
class ExchangeReport final
{
public:
    ExchangeReport(const QString &path, const QByteArray &request);
    ExchangeReport(const ExchangeReport &) = delete;
    ExchangeReport &operator=(const ExchangeReport &) = delete;

    // The host answered, whatever its status.
    void answered(long status, const QByteArray &answer)
    {
        FHttpStatus = status;
        FAnswer = answer;
    }
    void succeeded() { report({}); }
    void failed(const QString &failure) { report(failure); }

private:
    void report(const QString &failure);

    const QString &FPath;
    const QByteArray &FRequest;
    const qint64 FStartedMs;
    const std::chrono::steady_clock::time_point FStart;
    long FHttpStatus = 0;
    QByteArray FAnswer;
};
