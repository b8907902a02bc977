#pragma once

#include <QString>

#include <chrono>

// Posts a ready JSON text to the host address stored in the settings ("Url", read afresh at
// every call) followed by "/" and path, and returns the answer body decoded by the charset
// its Content-Type names (Latin-1 when it names none or one this client does not know).
// Every call uses a fresh connection. Raises EHttpError naming the URL and the failure on
// refused or unresolvable hosts, time-outs, broken answers and HTTP error statuses.
// Safe to call from any thread.
QString HttpPostJson(const QString &path, const QString &json);

// Connect time-out, and the longest wait between two pieces of the answer. The terminal
// always runs with the 10 s defaults; tests shorten them through SetHttpTimeouts so that a
// host that never answers can be tried in a second.
struct HttpTimeouts
{
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds read{10000};
};
HttpTimeouts CurrentHttpTimeouts();
void SetHttpTimeouts(HttpTimeouts timeouts);
