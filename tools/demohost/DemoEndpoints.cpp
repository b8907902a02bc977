#include "DemoEndpoints.h"

#include "DemoWarehouse.h"
#include "Json.h"

#include <concepts>

namespace {

const QByteArray jsonType = "application/json; charset=utf-8";
const QByteArray textType = "text/plain; charset=utf-8";

struct BadRequest
{
    QString text;
};

// The body as the request class, with the rules of the terminal's reader, and every member
// present: the terminal always writes them all, so a missing one means another client.
template <JsonMessage T>
T readRequest(const QByteArray &body)
{
    std::optional<QJsonObject> json;
    try {
        json = ParseAnswerObject(QString::fromUtf8(body));
    } catch (const EConversionError &) {
        throw BadRequest{QStringLiteral("il corpo non è un oggetto JSON")};
    }
    if (!json)
        throw BadRequest{QStringLiteral("corpo vuoto")};
    T request;
    ForEachJsonField<T>(request, [&](const char *name, const auto &) {
        const QJsonValue v = json->value(QLatin1StringView(name));
        if (v.isUndefined() || v.isNull())
            throw BadRequest{QStringLiteral("manca il membro \"%1\"").arg(QLatin1StringView(name))};
    });
    try {
        JsonReader::object(*json, request);
    } catch (const EConversionError &e) {
        throw BadRequest{e.text()};
    }
    return request;
}

template <class Request>
QString userOf(DemoWarehouse &warehouse, const Request &request)
{
    if constexpr (requires { request.FUtente; }) {
        return request.FUtente;
    } else {
        const QString name = warehouse.operatorName(request.FUtenteId);
        return name.isEmpty() ? QStringLiteral("#%1").arg(request.FUtenteId) : name;
    }
}

template <class Answer>
QString outcomeOf(const Answer &answer)
{
    if constexpr (std::derived_from<Answer, TResponse>) {
        const QString head = answer.isSuccess() ? QStringLiteral("ok") : QStringLiteral("refused");
        return answer.FMessaggio.isEmpty() ? head : head + QStringLiteral(": ") + answer.FMessaggio;
    } else {
        return QStringLiteral("%1 texts, languages %2 and %3")
            .arg(answer.FLingue.size())
            .arg(answer.FLingua1)
            .arg(answer.FLingua2);
    }
}

DemoReply errorReply(int status, const QString &text)
{
    return {status, textType, (text + u'\n').toUtf8(), QStringLiteral("-"), QStringLiteral("%1 %2").arg(status).arg(text)};
}

} // namespace

DemoEndpoints::DemoEndpoints(DemoWarehouse &warehouse) : FWarehouse(warehouse)
{
    add("user/login", &DemoWarehouse::login);
    add("user/ditte", &DemoWarehouse::ditte);
    add("user/settaDitta", &DemoWarehouse::settaDitta);
    add("user/lingue", &DemoWarehouse::lingue);
    add("user/pulsanti", &DemoWarehouse::pulsanti);
    add("PosizPallet/InputPallet", &DemoWarehouse::inputPallet);
    add("PosizPallet/InputPosiz", &DemoWarehouse::inputPosiz);
}

template <class Request, class Answer>
void DemoEndpoints::add(const char *path, Answer (DemoWarehouse::*method)(const Request &))
{
    FHandlers.insert(QLatin1StringView(path), [this, path, method](const QByteArray &body) {
        Request request;
        try {
            request = readRequest<Request>(body);
        } catch (const BadRequest &bad) {
            return errorReply(400, QStringLiteral("Richiesta non valida per %1: %2").arg(QLatin1StringView(path), bad.text));
        }
        const Answer answer = (FWarehouse.*method)(request);
        return DemoReply{200, jsonType, ObjectToJsonString(answer).toLatin1(), userOf(FWarehouse, request),
                         outcomeOf(answer)};
    });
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
    const auto handler = FHandlers.constFind(path);
    if (handler == FHandlers.constEnd())
        return errorReply(404, QStringLiteral("Percorso sconosciuto: %1").arg(path));
    std::lock_guard lock(FMutex);
    try {
        return (*handler)(body);
    } catch (const ETerminalError &e) {
        return errorReply(500, QStringLiteral("Errore del demo host: %1").arg(e.text()));
    } catch (const std::exception &e) {
        return errorReply(500, QStringLiteral("Errore del demo host: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}
