#pragma once

#include "HttpClient.h"
#include "Json.h"
#include "Messages.h"
#include "Session.h"

#include <QStringList>

#include <concepts>

// Stamps the operator and company of CurrentSession into the request, writes it as JSON and
// posts it to path. While the session has no company nothing is sent and answer is left as
// the caller passed it. Transport failures raise EHttpError (see HttpPostJson).
template <class Request>
    requires std::derived_from<Request, TRequest> && JsonMessage<Request>
void SendRequest(const QString &path, Request &request, QString &answer)
{
    const std::shared_ptr<const TSessione> session = CurrentSession();
    if (!session || session->FDitta.isEmpty())
        return;
    request.FUtenteId = session->FUserId;
    request.FDitta = session->FDitta;
    answer = HttpPostJson(path, ObjectToJsonString(request));
}

// The same, to an endpoint of the request's class.
template <class Request>
void SendRequest(const TEndpoint<Request> &endpoint, Request &request, QString &answer)
{
    SendRequest(endpoint.path(), request, answer);
}

inline QStringList StringArrayToList(const QStringList &array) { return array; }
inline QStringList StringListToArray(const QStringList &list) { return list; }
