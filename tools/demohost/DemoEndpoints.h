#pragma once

#include "DemoReplies.h"
#include "Json.h"
#include "Messages.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <optional>
#include <mutex>

class DemoWarehouse;

// One answer of the demo host, with what the request log says of it.
struct DemoReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QString user;    // who asked, as far as the request tells: a user name, "#id" or "-"; never a password
    QString outcome; // "ok" or "refused", with the answer's message; or the HTTP error
};

// The terminal's endpoints: each body is read as the request class the terminal writes, handed
// to the warehouse, and the answer written back with the terminal's own JSON writer. A body
// that is not a JSON object with every member of the request gets HTTP 400 and a short text.
// A stamped request of an unknown operator, or for a company the operator may not work for, is
// refused here before its handler sees it, whenever its answer can say so (has a Status). Every
// refusal leaves here in the language of the operator who asked (DemoRefusals).
class DemoEndpoints final
{
public:
    explicit DemoEndpoints(DemoWarehouse &warehouse);
    Q_DISABLE_COPY_MOVE(DemoEndpoints)

    // Answers one POST to path (an endpoint's path; leading slashes are ignored, as a host address
    // saved with a trailing "/" sends two). Safe to call from several threads: the warehouse sees
    // one request at a time.
    DemoReply post(QString path, const QByteArray &body);

    QStringList paths() const;

    // Runs reader on the warehouse between two requests, and returns what it returns.
    template <class Reader>
    auto withWarehouse(Reader reader)
    {
        std::lock_guard lock(FMutex);
        return reader(FWarehouse);
    }

    // Answers the endpoint of the method's request class with owner's method: the body read as
    // Request, the method's answer written.
    template <class Owner, class Request, class Answer>
    void add(Owner &owner, Answer (Owner::*method)(const Request &))
    {
        add(Request::endpoint, owner, method);
    }

    // The same for one endpoint of a request class that has several, or whose flow chooses it.
    template <class Owner, class Request, class Answer>
    void add(const TEndpoint<Request> &endpoint, Owner &owner, Answer (Owner::*method)(const Request &))
    {
        addHandler<Request, Answer>(endpoint.path(),
                                    [&owner, method](const Request &request) { return (owner.*method)(request); });
    }

private:
    template <class Request, class Answer>
    void addHandler(const QString &path, std::function<Answer(const Request &)> handler);

    DemoWarehouse &FWarehouse;
    std::mutex FMutex;
    QHash<QString, std::function<DemoReply(const QByteArray &)>> FHandlers;
};

// How a body becomes a request, and an answer a reply, for every endpoint.
namespace DemoRequests {

inline const QByteArray jsonType = "application/json; charset=utf-8";

DemoReply errorReply(int status, const QString &text);
QString userName(DemoWarehouse &warehouse, qint32 userId);
// Why the warehouse refuses a stamped request's operator and company; empty when it does not.
QString rifiuto(DemoWarehouse &warehouse, const TRequest &request);
// A refusal's message in the language of the operator with that user name (DemoRefusals).
QString rifiutoPer(DemoWarehouse &warehouse, const QString &user, const QString &messaggio);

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
        return userName(warehouse, request.FUtenteId);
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


} // namespace DemoRequests

template <class Request, class Answer>
inline void DemoEndpoints::addHandler(const QString &path, std::function<Answer(const Request &)> handler)
{
    FHandlers.insert(path, [this, path, handler = std::move(handler)](const QByteArray &body) {
        Request request;
        try {
            request = DemoRequests::readRequest<Request>(body);
        } catch (const DemoRequests::BadRequest &bad) {
            return DemoRequests::errorReply(400, QStringLiteral("Richiesta non valida per %1: %2").arg(path, bad.text));
        }
        Answer answer = [&] {
            if constexpr (std::derived_from<Request, TRequest> && std::derived_from<Answer, TResponse>) {
                if (const QString why = DemoRequests::rifiuto(FWarehouse, request); !why.isEmpty())
                    return DemoReplies::refusal<Answer>(why);
            }
            return handler(request);
        }();
        const QString user = DemoRequests::userOf(FWarehouse, request);
        if constexpr (std::derived_from<Answer, TResponse>) {
            if (!answer.isSuccess())
                answer.FMessaggio = DemoRequests::rifiutoPer(FWarehouse, user, answer.FMessaggio);
        }
        return DemoReply{200, DemoRequests::jsonType, ObjectToJsonString(answer).toLatin1(), user,
                         DemoRequests::outcomeOf(answer)};
    });
}

