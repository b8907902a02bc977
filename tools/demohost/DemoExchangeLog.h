#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QString>

#include <deque>
#include <mutex>

// One request of a terminal and the host's answer, as the page shows them.
struct DemoExchange
{
    QDateTime time;
    QString user; // as the request log names it
    QString path;
    QByteArray request;
    QByteArray answer;
    int status = 200;
    QString outcome;
    double milliseconds = 0;
};

// The last exchanges between the terminals and the host, for the page: bounded, so a host left
// running for days keeps its size, and with every password masked as it is stored. Safe to use
// from several threads.
class DemoExchangeLog final
{
public:
    explicit DemoExchangeLog(qsizetype capacity = 200) : FCapacity(capacity) {}
    Q_DISABLE_COPY_MOVE(DemoExchangeLog)

    void add(DemoExchange exchange);
    // Newest first; each with its number in the host's run, so a reader sees which are new.
    QJsonArray toJson() const;

private:
    const qsizetype FCapacity;
    mutable std::mutex FMutex;
    std::deque<DemoExchange> FExchanges;
    qint64 FCount = 0;
};

// The JSON text with the value of every "Password" member replaced by "***"; the rest, its order
// and spacing included, as it was.
QByteArray MaskPasswords(const QByteArray &json);
