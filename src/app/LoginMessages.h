#pragma once

#include "JsonFields.h"
#include "Messages.h"

#include <QString>
#include <QStringList>

// The login and company exchanges. They happen before a company is chosen, or concern the
// company itself, so they are posted with HttpPostJson: the requests are never stamped and
// derive from nothing.

// "user/login".
struct TOlvanUserLoginRequest
{
    QString FUtente;
    QString FPassword;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Utente", &TOlvanUserLoginRequest::FUtente),
                          JsonField("Password", &TOlvanUserLoginRequest::FPassword));
    }
};

struct TLoginResponse : TResponse
{
    qint32 FUserId = 0;
    // Empty when the host gives the operator no default company.
    QString FDitta;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("UserId", &TLoginResponse::FUserId),
                                         JsonField("Ditta", &TLoginResponse::FDitta)),
                              TResponse::jsonFields());
    }
};

// "user/ditte" (the request is the session record itself): the companies the operator may
// work for, in the host's order.
struct TElencoDitteResponse : TResponse
{
    QStringList FDitte;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Ditte", &TElencoDitteResponse::FDitte)),
                              TResponse::jsonFields());
    }
};

// "user/settaDitta"; the answer is a plain TResponse.
struct TSettaDittaRequest
{
    qint32 FUtenteId = 0;
    QString FDitta;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("UtenteId", &TSettaDittaRequest::FUtenteId),
                          JsonField("Ditta", &TSettaDittaRequest::FDitta));
    }
};
