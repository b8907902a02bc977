#include "DemoExchangeLog.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace {

// A body beyond this (a packing confirmation of hundreds of cartons) is kept cut, so that 200
// exchanges stay a few megabytes at most.
constexpr qsizetype maxBody = 64 * 1024;

QString shown(const QByteArray &body)
{
    if (body.size() <= maxBody)
        return QString::fromUtf8(body);
    return QString::fromUtf8(body.first(maxBody)) + QStringLiteral("\n... (%1 bytes in all)").arg(body.size());
}

} // namespace

QByteArray MaskPasswords(const QByteArray &json)
{
    // A member name is a string followed by a colon: an escaped quote inside another string
    // cannot begin one, so a scanned code that contains the word is left alone.
    static const QRegularExpression password(QStringLiteral(R"re(("Password"\s*:\s*)"(?:[^"\\]|\\.)*")re"));
    return QString::fromUtf8(json).replace(password, QStringLiteral(R"re(\1"***")re")).toUtf8();
}

void DemoExchangeLog::add(DemoExchange exchange)
{
    exchange.request = MaskPasswords(exchange.request);
    std::lock_guard lock(FMutex);
    FExchanges.push_front(std::move(exchange));
    if (qsizetype(FExchanges.size()) > FCapacity)
        FExchanges.pop_back();
    ++FCount;
}

QJsonArray DemoExchangeLog::toJson() const
{
    std::lock_guard lock(FMutex);
    QJsonArray exchanges;
    qint64 number = FCount;
    for (const DemoExchange &e : FExchanges)
        exchanges.append(QJsonObject{
            {QStringLiteral("number"), number--},
            {QStringLiteral("time"), e.time.toString(Qt::ISODateWithMs)},
            {QStringLiteral("user"), e.user},
            {QStringLiteral("path"), e.path},
            {QStringLiteral("request"), shown(e.request)},
            {QStringLiteral("answer"), shown(e.answer)},
            {QStringLiteral("status"), e.status},
            {QStringLiteral("outcome"), e.outcome},
            {QStringLiteral("milliseconds"), e.milliseconds},
        });
    return exchanges;
}
