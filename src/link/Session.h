#pragma once

#include "Endpoint.h"
#include "JsonFields.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

// The logged-in operator. The record is also sent as it is (the company-list request).
struct TSessione
{
    qint32 FUserId = 0;
    QString FUtente;
    QString FPassword;
    QString FDitta;

    // Posted as it is to ask for the companies the operator may work for.
    static inline const TEndpoint<TSessione> endpoint{"user/ditte"};

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("UserId", &TSessione::FUserId),
                          JsonField("Utente", &TSessione::FUtente),
                          JsonField("Password", &TSessione::FPassword),
                          JsonField("Ditta", &TSessione::FDitta));
    }
};

// The one current session: none while nobody is logged in. Readers get a snapshot that stays
// valid while they use it, so background requests can read it while the user-interface
// thread logs in, changes company or logs out.
std::shared_ptr<const TSessione> CurrentSession();
void SetCurrentSession(std::shared_ptr<const TSessione> session);
void ClearCurrentSession();

// Runs changed in context's thread after each login, change of company and logout, for as long
// as context lives.
void OnSessionChange(QObject *context, std::function<void()> changed);
