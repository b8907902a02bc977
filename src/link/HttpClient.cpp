#include "HttpClient.h"

#include "SettingsStore.h"
#include "TerminalError.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QStringDecoder>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char kAccept[] =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8";
constexpr char kUserAgent[] =
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/52.0.2743.116 Safari/537.36";
constexpr char kContentType[] = "Content-Type: application/json; charset=utf-8";
// With CURLOPT_ACCEPT_ENCODING set, libcurl would announce the encodings it can decode; this
// empty line keeps the request as the host knows it, while a host that compresses its answer
// unasked is still understood.
constexpr char kNoAcceptEncoding[] = "Accept-Encoding:";

// No host answer of the terminal comes near this; a larger one is a misbehaving host whose
// answer must not exhaust a hand-held's memory.
constexpr qsizetype kMaxAnswerBytes = 32 * 1024 * 1024;

// The setting naming a PEM file with the certificate of a private certificate authority; when
// set, https hosts are trusted only when that authority issued their certificate.
constexpr char kCaFileSetting[] = "CertificatoCA";

// Replaces the total limit of every request: whole seconds.
constexpr char kTotalLimitSetting[] = "TempoMaxRichiesta";
constexpr int kLongestTotalLimitSeconds = 3600;

std::atomic<long long> connectTimeoutMs{10000};
std::atomic<long long> readTimeoutMs{10000};
std::atomic<long long> totalTimeoutMs{30000};

// Becomes readable, for good, when the application is ending from outside: the requests of the
// user-interface thread wait on it beside their connection. Made before main, so that a signal
// handler only has to store a flag and write a byte.
class AbortSignal final
{
public:
    AbortSignal()
    {
        if (::pipe2(FFds, O_CLOEXEC | O_NONBLOCK) != 0)
            FFds[0] = FFds[1] = -1;
    }
    AbortSignal(const AbortSignal &) = delete;
    AbortSignal &operator=(const AbortSignal &) = delete;
    // Never closed: a signal may arrive while the process ends.

    void raise() noexcept
    {
        FRaised.store(true);
        const char byte = 1;
        // With the pipe full the byte before it is still there.
        [[maybe_unused]] const ssize_t written = ::write(FFds[1], &byte, 1);
    }
    bool raised() const noexcept { return FRaised.load(); }
    int readFd() const noexcept { return FFds[0]; }
    // Made before main: on the thread that runs main and the application's event loop, whose
    // requests hold every screen.
    bool onUserInterfaceThread() const { return std::this_thread::get_id() == FMainThread; }

private:
    const std::thread::id FMainThread = std::this_thread::get_id();
    int FFds[2] = {-1, -1};
    std::atomic<bool> FRaised{false};
};
static_assert(std::atomic<bool>::is_always_lock_free, "raised from a signal handler");

AbortSignal abortSignal;

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

struct Transfer
{
    CURL *handle = nullptr;
    QByteArray body;
    QByteArray statusLine;
    Clock::time_point lastActivity = Clock::now();
    Milliseconds readTimeout{};
    Milliseconds totalTimeout{};
    curl_off_t lastUploaded = 0;
    bool readTimedOut = false;
    bool totalTimedOut = false;
    bool aborted = false;
    bool tooLarge = false;

    // When the read time-out falls due if nothing arrives before.
    Clock::time_point readDeadline() const { return lastActivity + readTimeout; }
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
    const QByteArrayView line = QByteArrayView(data, qsizetype(n)).trimmed();
    if (line.startsWith("HTTP/"))
        t->statusLine = line.toByteArray();
    return n;
}

bool connected(const Transfer &t)
{
    curl_off_t connectTime = 0;
    curl_easy_getinfo(t.handle, CURLINFO_CONNECT_TIME_T, &connectTime);
    return connectTime > 0;
}

// The read time-out: the transfer ends when nothing has arrived for readTimeout since the
// connection was made or since the last piece of the request left or the answer arrived.
int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto *t = static_cast<Transfer *>(user);
    const auto now = Clock::now();
    if (!connected(*t) || uploaded != t->lastUploaded) {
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

QString seconds(Milliseconds ms)
{
    return QString::number(double(ms.count()) / 1000.0, 'g', 3) + QStringLiteral(" s");
}

// Where a private certificate authority is named, for every certificate message.
QString whereToSetCa()
{
    return QStringLiteral("; il file del certificato CA di un'autorit\u00e0 privata si indica in \"%1\" di %2")
        .arg(QString::fromLatin1(kCaFileSetting), SettingsFilePath());
}

QString certificateProblem(const Transfer &t, const char *errorBuffer)
{
    long verifyResult = X509_V_OK;
    curl_easy_getinfo(t.handle, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
    // libcurl checks the name itself, after a chain that verified: its message names it
    const QByteArray detail(errorBuffer);
    const bool nameMismatch = detail.contains("host name") || detail.contains("common name");
    QString what;
    switch (nameMismatch ? long(X509_V_OK) : verifyResult) {
    case X509_V_OK:
        what = QStringLiteral("il certificato dell'host non \u00e8 intestato al nome dell'indirizzo (nome non corrispondente)");
        break;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        what = QStringLiteral("il certificato dell'host \u00e8 scaduto");
        break;
    case X509_V_ERR_CERT_NOT_YET_VALID:
        what = QStringLiteral("il certificato dell'host non \u00e8 ancora valido");
        break;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        what = QStringLiteral("il certificato dell'host \u00e8 emesso da un'autorit\u00e0 sconosciuta");
        break;
    default:
        what = QStringLiteral("certificato dell'host non valido (%1)")
                   .arg(errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                       : QString::fromUtf8(X509_verify_cert_error_string(verifyResult)));
    }
    return what + whereToSetCa();
}

QString failureText(CURLcode code, const Transfer &t, const char *errorBuffer,
                    Milliseconds connectTimeout)
{
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
        return certificateProblem(t, errorBuffer);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("connessione sicura (TLS) con l'host non riuscita: %1")
            .arg(errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code)));
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("nome dell'host sconosciuto");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("connessione rifiutata o host non raggiungibile");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("nessuna connessione entro %1").arg(seconds(connectTimeout));
    case CURLE_ABORTED_BY_CALLBACK:
        if (t.readTimedOut)
            return QStringLiteral("nessuna risposta dall'host entro %1").arg(seconds(t.readTimeout));
        if (t.totalTimedOut)
            return QStringLiteral("risposta dell'host non completa entro %1").arg(seconds(t.totalTimeout));
        if (t.aborted)
            return QStringLiteral("richiesta interrotta: il terminale si sta chiudendo");
        break;
    case CURLE_WRITE_ERROR:
        if (!t.tooLarge)
            break;
        [[fallthrough]];
    case CURLE_FILESIZE_EXCEEDED: // announced by Content-Length: refused before it is read
        return QStringLiteral("risposta dell'host oltre %1 MB").arg(kMaxAnswerBytes / (1024 * 1024));
    case CURLE_BAD_CONTENT_ENCODING:
        return QStringLiteral("risposta dell'host compressa in un formato sconosciuto o danneggiata");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("l'host ha risposto in un formato diverso da HTTP");
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return QStringLiteral("connessione interrotta dall'host prima della fine della risposta");
    case CURLE_UNSUPPORTED_PROTOCOL:
        // also what libcurl reports when the peer does not speak HTTP at all
        if (connected(t))
            return QStringLiteral("l'host ha risposto in un formato diverso da HTTP");
        [[fallthrough]];
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("indirizzo dell'host non valido (controllare \"Url\" nelle impostazioni)");
    default:
        break;
    }
    const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                          : QString::fromUtf8(curl_easy_strerror(code));
    return detail;
}

// The charset the Content-Type names (its last charset parameter, without quotes), or nothing.
QByteArrayView charsetOf(QByteArrayView contentType)
{
    QByteArrayView charset;
    while (!contentType.isEmpty()) {
        const qsizetype end = contentType.indexOf(';');
        const QByteArrayView p = contentType.first(end < 0 ? contentType.size() : end).trimmed();
        contentType = end < 0 ? QByteArrayView() : contentType.sliced(end + 1);
        if (p.size() >= 8 && qstrnicmp(p.data(), 8, "charset=", 8) == 0) {
            charset = p.sliced(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.sliced(1, charset.size() - 2);
        }
    }
    return charset;
}

QString decode(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType).toByteArray();
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
        if (decoder.isValid())
            return decoder.decode(body);
        return QString::fromLatin1(body);
    }
    // No charset named: JSON between systems is UTF-8, and a Latin-1 text with accented
    // letters is almost never valid UTF-8, so the bytes themselves tell the two apart.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(body);
    return utf8.hasError() ? QString::fromLatin1(body) : text;
}

// Whether text can be the host's JSON at all: what a proxy's error page or a captive portal
// sends with status 200 (HTML, plain text) is not, and the operator must learn that the host
// was not the one answering. Empty and blank answers are the host's (no object); whether the
// JSON is an object is for the reader to say.
bool mayBeJson(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() <= u' ' || c == QChar::ByteOrderMark)
            continue;
        if (c == u'{' || c == u'[' || c == u'"' || c == u'-' || (c >= u'0' && c <= u'9'))
            return true;
        const QString rest = text.trimmed();
        return rest == u"null" || rest == u"true" || rest == u"false";
    }
    return true;
}

// The decoded answer in UTF-8: the body as it came when the host sent UTF-8, which the
// decoder would give back unchanged but for the byte-order mark it drops.
QByteArray utf8Of(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArrayView charset = charsetOf(contentType);
    if ((charset.isEmpty() || charset.compare("utf-8", Qt::CaseInsensitive) == 0)
        && body.isValidUtf8())
        return body.startsWith("\xEF\xBB\xBF") ? body.sliced(3) : body;
    return decode(body, contentType).toUtf8();
}

// mayBeJson on the UTF-8 form of the answer; the text itself is decoded only for answers that
// do not start as JSON does.
bool mayBeJson(const QByteArray &utf8, const QByteArray &body, const QByteArray &contentType)
{
    const auto start = std::find_if(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) > ' '; });
    if (start != utf8.cend() && (*start == '{' || *start == '[' || *start == '"'))
        return true;
    return mayBeJson(decode(body, contentType));
}

struct CurlHandleDeleter
{
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
};
struct CurlListDeleter
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

struct CurlMultiDeleter
{
    void operator()(CURLM *m) const { curl_multi_cleanup(m); }
};

// curl_easy_perform looks at an idle transfer only once a second, so a read time-out checked
// in the progress callback would fire up to a second late; this loop wakes when it falls due,
// when the whole request has taken its total limit, and, on the user-interface thread, when
// the application is ending from outside.
CURLcode perform(Transfer &t)
{
    // The thread's own, kept between requests: a new one costs a socket pair and a dozen system
    // calls. It keeps no connection (CURLOPT_FORBID_REUSE), so every request still connects anew.
    thread_local const std::unique_ptr<CURLM, CurlMultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), t.handle) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    const Clock::time_point deadline = Clock::now() + t.totalTimeout;
    const bool blocking = abortSignal.onUserInterfaceThread();
    curl_waitfd abortWait{abortSignal.readFd(), CURL_WAIT_POLLIN, 0};
    const unsigned extraWaits = blocking && abortWait.fd >= 0 ? 1 : 0;
    CURLcode result = CURLE_OK;
    for (;;) {
        if (blocking && abortSignal.raised()) {
            t.aborted = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (Clock::now() >= deadline) {
            t.totalTimedOut = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg *msg = curl_multi_info_read(multi.get(), &left))
                if (msg->msg == CURLMSG_DONE)
                    result = msg->data.result;
            break;
        }
        // Until libcurl's own next deadline (connect time-out) or the read time-out, whichever
        // comes first; the progress callback then runs and ends the transfer when it is due.
        long curlWait = -1;
        curl_multi_timeout(multi.get(), &curlWait);
        const auto untilRead = std::chrono::ceil<Milliseconds>(t.readDeadline() - Clock::now());
        const auto untilDeadline = std::chrono::ceil<Milliseconds>(deadline - Clock::now());
        long wait = std::max(1L, long(std::min(untilRead, untilDeadline).count()) + 1);
        if (curlWait >= 0)
            wait = std::min(wait, curlWait);
        if (curl_multi_poll(multi.get(), extraWaits ? &abortWait : nullptr, extraWaits, int(wait), nullptr) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
    }
    curl_multi_remove_handle(multi.get(), t.handle);
    return result;
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What requests may share without sharing a connection: DNS answers and TLS sessions, through a
// libcurl share handle, and the parsed CA store, handed to each TLS context. Parsing the
// system's bundle costs tens of milliseconds, so it is done once per CA file and version.
// A TLS session is resumed only under the trust it was verified with: each trust has its own
// share handle, so a session verified with one CA file is never resumed under another.
class Trust final
{
public:
    Trust() : FShare(curl_share_init())
    {
        curl_share_setopt(FShare, CURLSHOPT_LOCKFUNC, lockShare);
        curl_share_setopt(FShare, CURLSHOPT_UNLOCKFUNC, unlockShare);
        curl_share_setopt(FShare, CURLSHOPT_USERDATA, this);
        curl_share_setopt(FShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(FShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~Trust()
    {
        curl_share_cleanup(FShare);
        if (FStore)
            X509_STORE_free(FStore);
    }
    Trust(const Trust &) = delete;
    Trust &operator=(const Trust &) = delete;

    // Loads the authorities from caFile (PEM) and, when given, the directory caPath; false when
    // not one certificate could be read.
    bool load(const QByteArray &caFile, const QByteArray &caPath)
    {
        FStore = X509_STORE_new();
        if (!FStore)
            return false;
        bool any = !caFile.isEmpty() && X509_STORE_load_file(FStore, caFile.constData()) == 1;
        if (!caPath.isEmpty())
            any = X509_STORE_load_path(FStore, caPath.constData()) == 1 || any;
        // as libcurl does: an intermediate authority in the file is trusted as well
        X509_STORE_set_flags(FStore, X509_V_FLAG_PARTIAL_CHAIN);
        return any;
    }

    void apply(CURL *h)
    {
        curl_easy_setopt(h, CURLOPT_SHARE, FShare);
        if (!FStore)
            return;
        // libcurl loads nothing itself: the store goes in through the TLS context, never one it
        // kept in the thread's multi handle from an earlier request under another trust
        curl_easy_setopt(h, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(h, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, FStore);
    }

private:
    static void lockShare(CURL *, curl_lock_data data, curl_lock_access, void *user)
    {
        static_cast<Trust *>(user)->FLocks.at(size_t(data)).lock();
    }
    static void unlockShare(CURL *, curl_lock_data data, void *user)
    {
        static_cast<Trust *>(user)->FLocks.at(size_t(data)).unlock();
    }
    static CURLcode onSslContext(CURL *, void *sslContext, void *store)
    {
        auto *s = static_cast<X509_STORE *>(store);
        X509_STORE_up_ref(s); // the context owns one reference and frees it with itself
        SSL_CTX_set_cert_store(static_cast<SSL_CTX *>(sslContext), s);
        return CURLE_OK;
    }

    CURLSH *FShare;
    X509_STORE *FStore = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> FLocks;
};

// The system's CA bundle and directory as libcurl was built to use them.
std::pair<QByteArray, QByteArray> systemCaLocations()
{
    static const auto locations = [] {
        std::pair<QByteArray, QByteArray> l;
        if (CURL *h = curl_easy_init()) {
            char *file = nullptr;
            char *dir = nullptr;
            curl_easy_getinfo(h, CURLINFO_CAINFO, &file);
            curl_easy_getinfo(h, CURLINFO_CAPATH, &dir);
            l = {QByteArray(file), QByteArray(dir)};
            curl_easy_cleanup(h);
        }
        return l;
    }();
    return locations;
}

// The trust for a request: plain http shares DNS answers only; https trusts the CA file named
// in the settings, or the system's authorities when none is named. A CA file that is replaced
// (other size or time) is read again.
Trust &trustFor(bool https, const QString &caFile, const QString &url)
{
    static std::mutex mutex;
    // never dropped, not even at exit: a request on another thread may still be using one
    static auto &trusts = *new QHash<QString, std::shared_ptr<Trust>>;
    QString key;
    if (!https) {
        key = QStringLiteral("http");
    } else if (caFile.isEmpty()) {
        key = QStringLiteral("system");
    } else {
        const QFileInfo info(caFile);
        key = QStringLiteral("file:%1:%2:%3")
                  .arg(info.absoluteFilePath())
                  .arg(info.size())
                  .arg(info.lastModified().toMSecsSinceEpoch());
    }
    std::lock_guard lock(mutex);
    if (auto it = trusts.constFind(key); it != trusts.constEnd())
        return **it;
    auto trust = std::make_shared<Trust>();
    if (https) {
        const auto [file, dir] = caFile.isEmpty() ? systemCaLocations()
                                                  : std::pair(QFile::encodeName(caFile), QByteArray());
        if (!trust->load(file, dir) && !caFile.isEmpty())
            throw EHttpError(
                QStringLiteral("Errore di comunicazione con l'host (POST %1): il file del certificato CA \"%2\" "
                               "non esiste o non contiene certificati (impostazione \"%3\" di %4)")
                    .arg(url, caFile, QString::fromLatin1(kCaFileSetting), SettingsFilePath()));
    }
    trusts.insert(key, trust);
    return *trust;
}

} // namespace

HttpTimeouts CurrentHttpTimeouts()
{
    return {std::chrono::milliseconds(connectTimeoutMs.load()), std::chrono::milliseconds(readTimeoutMs.load()),
            std::chrono::milliseconds(totalTimeoutMs.load())};
}

void SetHttpTimeouts(HttpTimeouts timeouts)
{
    connectTimeoutMs = timeouts.connect.count();
    readTimeoutMs = timeouts.read.count();
    totalTimeoutMs = timeouts.total.count();
}

void AbortBlockingRequests() noexcept
{
    abortSignal.raise();
}

bool BlockingRequestsAborted() noexcept
{
    return abortSignal.raised();
}

namespace {

// What the host answered: its body as it came, with its Content-Type.
struct Answer
{
    QString url;
    QByteArray body;
    QByteArray contentType;
};

Answer post(const QString &path, const QByteArray &body)
{
    initCurlOnce();

    // One look at the settings file for all the request needs.
    const QStringList settings = ReadSettings({"Url", kTotalLimitSetting, kCaFileSetting});
    // Nothing trimmed or checked: a trailing slash in the stored address gives a double slash.
    const QString url = settings[0] + u'/' + path;
    const QByteArray urlBytes = url.toUtf8();
    HttpTimeouts timeouts = CurrentHttpTimeouts();
    bool isNumber = false;
    const int totalSeconds = settings[1].trimmed().toInt(&isNumber);
    if (isNumber && totalSeconds >= 1 && totalSeconds <= kLongestTotalLimitSeconds)
        timeouts.total = std::chrono::seconds(totalSeconds);

    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
    if (!handle)
        throw EHttpError(QStringLiteral("Errore di comunicazione con l'host (POST %1): client HTTP non disponibile").arg(url));
    CURL *h = handle.get();

    curl_slist *raw = nullptr;
    raw = curl_slist_append(raw, kContentType);
    raw = curl_slist_append(raw, kAccept);
    raw = curl_slist_append(raw, kUserAgent);
    raw = curl_slist_append(raw, "Expect:"); // no 100-continue round trip on larger bodies
    raw = curl_slist_append(raw, kNoAcceptEncoding);
    std::unique_ptr<curl_slist, CurlListDeleter> headers(raw);

    Transfer t;
    t.handle = h;
    t.readTimeout = timeouts.read;
    t.totalTimeout = timeouts.total;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROXY, ""); // the host is reached directly, never through a proxy
    // a connection of its own, closed when the answer is in
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    // whatever the stored address says, never a file, FTP or other non-HTTP transfer
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connect.count()));
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, ""); // gzip, deflate, ... decoded (see kNoAcceptEncoding)
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxAnswerBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // never switched off: the host's certificate and its name are always checked
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    trustFor(url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive), settings[2], url).apply(h);

    const CURLcode code = perform(t);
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
    return {url, std::move(t.body), QByteArray(contentType)};
}

// What a proxy's error page or a captive portal is told by.
[[noreturn]] void throwNotJson(const Answer &a)
{
    throw EHttpError(QStringLiteral("Errore di comunicazione con l'host (POST %1): l'host ha risposto con qualcosa "
                                    "che non \u00e8 il suo JSON (Content-Type: %2)")
                         .arg(a.url, a.contentType.isNull() ? QStringLiteral("non indicato")
                                                            : QString::fromLatin1(a.contentType)));
}

} // namespace

QString HttpPostJson(const QString &path, const QString &json)
{
    const Answer a = post(path, json.toUtf8());
    QString text = decode(a.body, a.contentType);
    if (!mayBeJson(text))
        throwNotJson(a);
    return text;
}

QByteArray HttpPostJsonUtf8(const QString &path, const QByteArray &json)
{
    const Answer a = post(path, json);
    QByteArray utf8 = utf8Of(a.body, a.contentType);
    if (!mayBeJson(utf8, a.body, a.contentType))
        throwNotJson(a);
    return utf8;
}
