/*
 * Times exchanges with a host at a given address. ProbeHost times one texts request sent with
 * HttpPostJsonUtf8To and discards the answer. MeasureHostRoundTrips repeats it and collects the
 * times, and median and worst summarise them.
 */
#include "HostProbe.h"

#include "HttpClient.h"
#include "Json.h"
#include "LocalisationMessages.h"
#include "Situations.h"
#include "TerminalError.h"

#include <algorithm>

std::chrono::milliseconds ProbeHost(const QString &address)
{
    // Nobody's texts: no operator is stamped in, so the host has nothing to look up.
    TLingueRequest request;
    request.FProgetto = Situazioni::Progetto;
    request.FSituazione = Situazioni::MainForm;
    const QByteArray json = ObjectToJsonUtf8(request);
    const auto start = std::chrono::steady_clock::now();
    HttpPostJsonUtf8To(address, TLingueRequest::endpoint.path(), json);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

THostRoundTrips MeasureHostRoundTrips(const QString &address, int count)
{
    THostRoundTrips trips;
    for (int n = 0; n < count; ++n) {
        try {
            trips.times.append(ProbeHost(address));
        } catch (const ETerminalError &e) {
            trips.failure = e.text();
            // The first failure ends the series; the times before it are kept.
            break;
        }
    }
    return trips;
}

std::chrono::milliseconds THostRoundTrips::median() const
{
    if (times.isEmpty())
        return {};
    QList<std::chrono::milliseconds> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    // An odd count takes the middle time, and an even count averages the two middle ones: 10, 20,
    // 30 and 40 ms give 25 ms.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

std::chrono::milliseconds THostRoundTrips::worst() const
{
    return times.isEmpty() ? std::chrono::milliseconds{} : *std::max_element(times.begin(), times.end());
}
