#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// Posts a ready JSON text to the host address stored in the settings ("Url", read afresh at
// every call) followed by "/" and path, and returns the answer body decoded by the charset
// its Content-Type names (Latin-1 when it names one this client does not know; bytes that are
// not valid in the named charset become U+FFFD). An answer that names no charset is read as
// UTF-8 when it is valid UTF-8, otherwise as Latin-1. An answer the host compresses
// although the request announced no encoding (gzip, deflate, ...) is decoded first.
// Every call uses a fresh connection. Raises EHttpError naming the URL and the failure on
// refused or unresolvable hosts, time-outs, connections closed or reset mid-answer, answers
// over 32 MB (decoded), undecodable compression, peers that do not speak HTTP and HTTP error
// statuses; the caller then gets no part of the answer. Only http and https addresses are
// used. An https host's certificate and name are always verified, against the authority in
// the PEM file the setting "CertificatoCA" names, or the system's authorities when it is empty;
// a refused certificate raises EHttpError saying what is wrong (unknown authority, name
// mismatch, expired) and where "CertificatoCA" is set. Fresh requests share the parsed
// authorities, TLS sessions (under the same trust only) and DNS answers, never a connection.
// Safe to call from any thread, several calls at once.
QString HttpPostJson(const QString &path, const QString &json);
// The same exchange with the JSON and the answer's text in UTF-8. Where the host sends UTF-8,
// as it does, the answer is its body as it came (without a byte-order mark), so that the reader
// parses the host's bytes without a round trip through QString.
QByteArray HttpPostJsonUtf8(const QString &path, const QByteArray &json);
// The same exchange with a host address other than the stored one (an address not saved yet),
// tried once: a host not reached is never waited for.
QByteArray HttpPostJsonUtf8To(const QString &address, const QString &path, const QByteArray &json);
// Every exchange of these functions, failed ones too, is handed to the exchange observer
// (Exchange.h) before they return or raise.

// Connect time-out, the longest wait between two pieces of the answer (counted from the
// connection, the last piece of the request sent or the last piece of the answer received),
// and the longest a whole request may take, however steadily a slow host or proxy drips its
// answer. The setting "TempoMaxRichiesta" (whole seconds, 1 to 3600) replaces the total limit;
// without it, or with any other value, total applies. The terminal always runs with the
// defaults and never calls SetHttpTimeouts: it is the one test seam of the channel, so that a
// host that never answers can be tried in a fraction of a second. The values are process-wide
// and apply to calls that start afterwards; a test that shortens them restores
// CurrentHttpTimeouts() when it ends.
struct HttpTimeouts
{
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds read{10000};
    std::chrono::milliseconds total{30000};
};
HttpTimeouts CurrentHttpTimeouts();
void SetHttpTimeouts(HttpTimeouts timeouts);

// The application is ending from outside (SIGTERM, SIGINT, SIGHUP): the request the
// user-interface thread is waiting for ends at once with an EHttpError, and so does every
// later request of that thread, so that the quit is taken at once instead of after the host's
// answer. Requests of background tasks run on to their end or their time-outs. Safe to call
// from a signal handler.
void AbortBlockingRequests() noexcept;
// Whether AbortBlockingRequests was called: an error it caused is no news to anybody.
bool BlockingRequestsAborted() noexcept;

// A request of the user-interface thread whose connection could not be opened (EHostNotReached:
// refused, no route, unknown name, no connection in time; never a TLS failure, nor anything after
// the connection was open) never reached the host. It is sent again, off that thread, until the
// host answers or the seconds of the setting "AttesaRete" (whole seconds, 0 to 600; 0 sends it
// once only; without it, or with any other value, 20) have passed since it first failed, while
// the wait installed with SetNetworkWait shows it. The caller then gets the host's answer as if
// nothing had happened, or the error of the last attempt. Requests of background tasks, and a
// request made while a wait is already showing, fail at once as before.
class IUnsentRequest
{
public:
    virtual ~IUnsentRequest() = default;
    // Sends the request again, a try a second, until it is answered, fails after reaching the
    // host, the wait is over or giveUp is called. Once, off the user-interface thread.
    virtual void retry() = 0;
    // No further try; one still connecting ends at once. A try whose connection is open runs to
    // its end (the host may be booking it), and its outcome is the request's. Any thread.
    virtual void giveUp() noexcept = 0;
    // When the tries end by themselves.
    virtual std::chrono::steady_clock::time_point deadline() const = 0;
    // What the last try ran into, for the operator. Any thread.
    virtual QString lastFailure() const = 0;

protected:
    IUnsentRequest() = default;
    IUnsentRequest(const IUnsentRequest &) = delete;
    IUnsentRequest &operator=(const IUnsentRequest &) = delete;
};

// Shows the operator that the network is missing while an unsent request is tried again.
class INetworkWait
{
public:
    virtual ~INetworkWait() = default;
    // On the user-interface thread: runs request.retry() on another thread, keeps the operator
    // informed meanwhile, and returns once retry() has returned.
    virtual void waitFor(IUnsentRequest &request) = 0;

protected:
    INetworkWait() = default;
    INetworkWait(const INetworkWait &) = delete;
    INetworkWait &operator=(const INetworkWait &) = delete;
};
// Makes wait the one unsent requests are shown by; nullptr: none, they fail at once. Returns the
// one installed until now. User-interface thread only.
INetworkWait *SetNetworkWait(INetworkWait *wait);
