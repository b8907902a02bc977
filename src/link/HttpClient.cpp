#include "HttpClient.h"

#include "SettingsStore.h"
#include "TerminalError.h"

#include <QByteArray>
#include <QList>
#include <QStringDecoder>

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

constexpr char kAccept[] =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8";
constexpr char kUserAgent[] =
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/52.0.2743.116 Safari/537.36";
constexpr char kContentType[] = "Content-Type: application/json; charset=utf-8";

// No host answer of the terminal comes near this; a larger one is a misbehaving host whose
// answer must not exhaust a hand-held's memory.
constexpr qsizetype kMaxAnswerBytes = 32 * 1024 * 1024;

std::atomic<long long> connectTimeoutMs{10000};
std::atomic<long long> readTimeoutMs{10000};

using Clock = std::chrono::steady_clock;

struct Transfer
{
    CURL *handle = nullptr;
    QByteArray body;
    QByteArray statusLine;
    Clock::time_point lastActivity = Clock::now();
    std::chrono::milliseconds readTimeout{};
    curl_off_t lastUploaded = 0;
    bool readTimedOut = false;
    bool tooLarge = false;
};

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    t->lastActivity = Clock::now();
    if (t->body.size() + qsizetype(n) > kMaxAnswerBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, qsizetype(n));
    return n;
}

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    t->lastActivity = Clock::now();
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    if (line.startsWith("HTTP/"))
        t->statusLine = line;
    return n;
}

// The read time-out: the transfer ends when nothing has arrived for readTimeout since the
// connection was made or since the last piece of the request left or the answer arrived.
int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto *t = static_cast<Transfer *>(user);
    const auto now = Clock::now();
    curl_off_t connectTime = 0;
    curl_easy_getinfo(t->handle, CURLINFO_CONNECT_TIME_T, &connectTime);
    if (connectTime == 0 || uploaded != t->lastUploaded) {
        t->lastUploaded = uploaded;
        t->lastActivity = now;
        return 0;
    }
    if (now - t->lastActivity > t->readTimeout) {
        t->readTimedOut = true;
        return 1;
    }
    return 0;
}

QString seconds(std::chrono::milliseconds ms)
{
    return QString::number(double(ms.count()) / 1000.0, 'g', 3) + QStringLiteral(" s");
}

QString failureText(CURLcode code, const Transfer &t, const char *errorBuffer,
                    std::chrono::milliseconds connectTimeout)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("nome dell'host sconosciuto");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("connessione rifiutata o host non raggiungibile");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("nessuna connessione entro %1").arg(seconds(connectTimeout));
    case CURLE_ABORTED_BY_CALLBACK:
        if (t.readTimedOut)
            return QStringLiteral("nessuna risposta dall'host entro %1").arg(seconds(t.readTimeout));
        break;
    case CURLE_WRITE_ERROR:
        if (t.tooLarge)
            return QStringLiteral("risposta dell'host oltre %1 MB").arg(kMaxAnswerBytes / (1024 * 1024));
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return QStringLiteral("connessione interrotta dall'host prima della fine della risposta");
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("indirizzo dell'host non valido (controllare \"Url\" nelle impostazioni)");
    default:
        break;
    }
    const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                          : QString::fromUtf8(curl_easy_strerror(code));
    return detail;
}

QString decode(const QByteArray &body, const char *contentType)
{
    QByteArray charset;
    if (contentType) {
        for (const QByteArray &param : QByteArray(contentType).split(';')) {
            const QByteArray p = param.trimmed();
            if (p.toLower().startsWith("charset=")) {
                charset = p.mid(8).trimmed();
                if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                    charset = charset.mid(1, charset.size() - 2);
            }
        }
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromLatin1(body);
}

struct CurlHandleDeleter
{
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
};
struct CurlListDeleter
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpTimeouts CurrentHttpTimeouts()
{
    return {std::chrono::milliseconds(connectTimeoutMs.load()),
            std::chrono::milliseconds(readTimeoutMs.load())};
}

void SetHttpTimeouts(HttpTimeouts timeouts)
{
    connectTimeoutMs = timeouts.connect.count();
    readTimeoutMs = timeouts.read.count();
}

QString HttpPostJson(const QString &path, const QString &json)
{
    initCurlOnce();

    // Nothing trimmed or checked: a trailing slash in the stored address gives a double slash.
    const QString url = ReadSetting(QStringLiteral("Url")) + u'/' + path;
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray body = json.toUtf8();
    const HttpTimeouts timeouts = CurrentHttpTimeouts();

    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
    if (!handle)
        throw EHttpError(QStringLiteral("Errore di comunicazione con l'host (POST %1): client HTTP non disponibile").arg(url));
    CURL *h = handle.get();

    curl_slist *raw = nullptr;
    raw = curl_slist_append(raw, kContentType);
    raw = curl_slist_append(raw, kAccept);
    raw = curl_slist_append(raw, kUserAgent);
    raw = curl_slist_append(raw, "Expect:"); // no 100-continue round trip on larger bodies
    std::unique_ptr<curl_slist, CurlListDeleter> headers(raw);

    Transfer t;
    t.handle = h;
    t.readTimeout = timeouts.read;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROXY, ""); // the host is reached directly, never through a proxy
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connect.count()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(h);
    const QString failed = QStringLiteral("Errore di comunicazione con l'host (POST %1): %2");
    if (code != CURLE_OK)
        throw EHttpError(failed.arg(url, failureText(code, t, errorBuffer, timeouts.connect)));

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        // "HTTP/1.1 500 Internal Server Error" -> "HTTP 500 Internal Server Error"
        const QList<QByteArray> parts = t.statusLine.split(' ');
        const QByteArray reason = parts.mid(2).join(' ');
        throw EHttpError(failed.arg(url, QStringLiteral("l'host ha risposto HTTP %1 %2")
                                             .arg(status)
                                             .arg(QString::fromLatin1(reason))
                                             .trimmed()));
    }

    char *contentType = nullptr;
    curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType);
    return decode(t.body, contentType);
}
