#pragma once

#include "Endpoint.h"
#include "JsonFields.h"

#include <QString>

// Base of every request sent through SendRequest, which stamps both fields from
// CurrentSession just before sending.
struct TRequest
{
    qint32 FUtenteId = 0;
    QString FDitta;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("UtenteId", &TRequest::FUtenteId),
                          JsonField("Ditta", &TRequest::FDitta));
    }
};

// Base of every answer. Status "1" is success; any other value is a refusal whose Messaggio
// the operator sees.
struct TResponse
{
    QString FStatus;
    QString FMessaggio;

    TResponse() = default;
    // Derived answers and locally built answers preset the outcome with these.
    explicit TResponse(const QString &status) : FStatus(status) {}
    TResponse(const QString &status, const QString &messaggio) : FStatus(status), FMessaggio(messaggio) {}
    explicit TResponse(int status) : FStatus(QString::number(status)) {}

    bool isSuccess() const { return FStatus == QLatin1StringView("1"); }

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Status", &TResponse::FStatus),
                          JsonField("Messaggio", &TResponse::FMessaggio));
    }
};
