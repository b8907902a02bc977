#pragma once

#include "JsonFields.h"
#include "Messages.h"

#include <QString>
#include <QStringList>

// The login and company exchanges. They happen before a company is chosen, or concern the
// company itself, so they are posted with HttpPostJson: the requests are never stamped and
// derive from nothing.

// The operator's name and password.
struct TOlvanUserLoginRequest
{
    QString FUtente;
    QString FPassword;

    static inline const TEndpoint<TOlvanUserLoginRequest> endpoint{"user/login"};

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

// The companies the operator may work for, in the host's order; the request is the session
// record itself (TSessione::endpoint).
struct TElencoDitteResponse : TResponse
{
    QStringList FDitte;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Ditte", &TElencoDitteResponse::FDitte)),
                              TResponse::jsonFields());
    }
};

// The company the operator works for from now on; the answer is a plain TResponse.
struct TSettaDittaRequest
{
    qint32 FUtenteId = 0;
    QString FDitta;

    static inline const TEndpoint<TSettaDittaRequest> endpoint{"user/settaDitta"};

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("UtenteId", &TSettaDittaRequest::FUtenteId),
                          JsonField("Ditta", &TSettaDittaRequest::FDitta));
    }
};
