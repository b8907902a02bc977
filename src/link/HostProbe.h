#pragma once

#include <QList>
#include <QString>

#include <chrono>

// A cheap request to the host at address (the texts of an unknown operator, which every host
// answers with an empty table), to learn whether it answers and how fast, before an address is
// saved or while a terminal is set up. Goes through the channel like every exchange, so it is
// in the support log too.

// The time one exchange took. Raises EHttpError, as the channel does, when the host does not
// answer or answers with an error.
std::chrono::milliseconds ProbeHost(const QString &address);

// count exchanges, one after the other; stops at the first failure.
struct THostRoundTrips
{
    QList<std::chrono::milliseconds> times; // those that succeeded, in order
    QString failure;                        // why the last one failed; empty when none did

    std::chrono::milliseconds median() const;
    std::chrono::milliseconds worst() const;
};
THostRoundTrips MeasureHostRoundTrips(const QString &address, int count);
