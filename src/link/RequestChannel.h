#pragma once

#include "HttpClient.h"
#include "Json.h"
#include "Messages.h"
#include "Session.h"

#include <QStringList>

#include <concepts>
#include <memory>

// Stamps the operator and company of CurrentSession into the request; false, leaving it as it
// was, while the session has no company.
inline bool StampRequest(TRequest &request)
{
    const std::shared_ptr<const TSessione> session = CurrentSession();
    if (!session || session->FDitta.isEmpty())
        return false;
    request.FUtenteId = session->FUserId;
    request.FDitta = session->FDitta;
    return true;
}

// Stamps the operator and company of CurrentSession into the request, writes it as JSON and
// posts it to path. While the session has no company nothing is sent and answer is left as
// the caller passed it. Transport failures raise EHttpError (see HttpPostJson).
template <class Request>
    requires std::derived_from<Request, TRequest> && JsonMessage<Request>
void SendRequest(const QString &path, Request &request, QString &answer)
{
    if (StampRequest(request))
        answer = HttpPostJson(path, ObjectToJsonString(request));
}

// SendRequest and JsonToObject in one: the answer object, or null when nothing was sent or
// the answer holds none. The answer is read from the host's bytes, never turned into a QString.
template <JsonMessage Answer, class Request>
    requires std::derived_from<Request, TRequest> && JsonMessage<Request>
std::unique_ptr<Answer> SendAndRead(const QString &path, Request &request)
{
    if (!StampRequest(request))
        return nullptr;
    return Utf8JsonToObject<Answer>(HttpPostJsonUtf8(path, ObjectToJsonUtf8(request)));
}

// The same, to an endpoint of the request's class.
template <class Request>
void SendRequest(const TEndpoint<Request> &endpoint, Request &request, QString &answer)
{
    SendRequest(endpoint.path(), request, answer);
}

inline QStringList StringArrayToList(const QStringList &array) { return array; }
inline QStringList StringListToArray(const QStringList &list) { return list; }
