/*
 * Routes each terminal POST by path to a handler registered by the warehouse or one of its
 * modules. Handlers run one at a time under a mutex, and exceptions become HTTP 500 text replies.
 * The helpers build those text replies and resolve user names and refusal texts.
 */
#include "DemoEndpoints.h"

#include "DemoModule.h"
#include "DemoRefusals.h"
#include "DemoWarehouse.h"
#include "Json.h"

#include <concepts>

namespace {

const QByteArray textType = "text/plain; charset=utf-8";

} // namespace

DemoReply DemoRequests::errorReply(int status, const QString &text)
{
    // The text body ends with a newline; the log gets '-' as user, since no request was read, and
    // 'status text' as outcome.
    return {status, textType, (text + u'\n').toUtf8(), QStringLiteral("-"), QStringLiteral("%1 %2").arg(status).arg(text)};
}

QString DemoRequests::userName(DemoWarehouse &warehouse, qint32 userId)
{
    const QString name = warehouse.operatorName(userId);
    return name.isEmpty() ? QStringLiteral("#%1").arg(userId) : name;
}

QString DemoRequests::rifiuto(DemoWarehouse &warehouse, const TRequest &request)
{
    return warehouse.rifiuto(request.FUtenteId, request.FDitta);
}

QString DemoRequests::rifiutoPer(DemoWarehouse &warehouse, const QString &user, const QString &messaggio)
{
    return DemoRifiuti::tradotto(messaggio, warehouse.lingua(user));
}

DemoEndpoints::DemoEndpoints(DemoWarehouse &warehouse) : FWarehouse(warehouse)
{
    add(warehouse, &DemoWarehouse::login);
    add(warehouse, &DemoWarehouse::ditte);
    add(warehouse, &DemoWarehouse::settaDitta);
    add(warehouse, &DemoWarehouse::lingue);
    add(warehouse, &DemoWarehouse::pulsanti);
    // Modules register after the warehouse's own endpoints, and FHandlers.insert replaces any
    // handler already on the same path.
    for (const auto &module : warehouse.modules())
        module->addEndpoints(*this);
}

QStringList DemoEndpoints::paths() const
{
    QStringList paths = FHandlers.keys();
    paths.sort();
    return paths;
}

DemoReply DemoEndpoints::post(QString path, const QByteArray &body)
{
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    // The path is looked up before the mutex is taken, so an unknown path gets its 404 without
    // waiting for a running request.
    const auto handler = FHandlers.constFind(path);
    if (handler == FHandlers.constEnd())
        return DemoRequests::errorReply(404, QStringLiteral("Percorso sconosciuto: %1").arg(path));
    std::lock_guard lock(FMutex);
    try {
        return (*handler)(body);
    } catch (const ETerminalError &e) {
        return DemoRequests::errorReply(500, QStringLiteral("Errore del demo host: %1").arg(e.text()));
    } catch (const std::exception &e) {
        return DemoRequests::errorReply(500, QStringLiteral("Errore del demo host: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}
