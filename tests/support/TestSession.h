#pragma once

#include "Session.h"

#include <QString>

// Makes CurrentSession the operator a test works as: "mario", user id 7 unless told otherwise.
inline void LogInForTest(const QString &ditta, qint32 userId = 7, const QString &utente = QStringLiteral("mario"))
{
    auto session = std::make_shared<TSessione>();
    session->FUserId = userId;
    session->FUtente = utente;
    session->FDitta = ditta;
    SetCurrentSession(std::move(session));
}
