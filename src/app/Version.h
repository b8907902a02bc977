#pragma once

#include <QString>

// The name in the main menu's header and in message box titles.
inline QString ApplicationName()
{
    return QStringLiteral("wmsterm");
}

// What "Versione" shows: the release code, then the build date and number.
inline QString VersionText()
{
    return QStringLiteral("D11") + QStringLiteral(" - 29/10/2025 - 1");
}
