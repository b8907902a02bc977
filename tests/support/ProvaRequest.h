#pragma once

#include "Messages.h"
#include "RequestChannel.h"

#include <QString>

// Any request of a workflow screen: what SendRequest stamps with the session's operator and
// company.
struct TProvaRequest : TRequest
{
    QString FCodice;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Codice", &TProvaRequest::FCodice)), TRequest::jsonFields());
    }
};

// Sends a TProvaRequest for codice to "Prova", as a workflow screen sends its scans.
inline void SendProva(const QString &codice)
{
    TProvaRequest request;
    request.FCodice = codice;
    QString answer;
    SendRequest(QStringLiteral("Prova"), request, answer);
}
