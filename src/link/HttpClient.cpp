#include "HttpClient.h"

#include "CurlLibrary.h"
#include "Exchange.h"
#include "SettingsStore.h"
#include "TerminalError.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QScopeGuard>
#include <QStringList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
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

// How long a request that never reached the host is tried again: whole seconds.
constexpr char kNetworkWaitSetting[] = "AttesaRete";
constexpr int kDefaultNetworkWaitSeconds = 20;
constexpr int kLongestNetworkWaitSeconds = 600;
// Between the starts of two tries: a refused connection fails at once, and a host coming back
// is met within a second.
constexpr std::chrono::milliseconds kRetryPause{1000};

std::atomic<long long> connectTimeoutMs{10000};
std::atomic<long long> readTimeoutMs{10000};
std::atomic<long long> totalTimeoutMs{30000};

// A flag that a waiting request sees at once: it raises it and makes a pipe readable, for good,
// which the request's wait watches beside its connection. Raising it only stores a flag and
// writes a byte, so a signal handler may do it.
class WakeSignal
{
public:
    WakeSignal()
    {
        if (::pipe2(FFds, O_CLOEXEC | O_NONBLOCK) != 0)
            FFds[0] = FFds[1] = -1;
    }
    ~WakeSignal()
    {
        for (const int fd : FFds)
            if (fd >= 0)
                ::close(fd);
    }
    WakeSignal(const WakeSignal &) = delete;
    WakeSignal &operator=(const WakeSignal &) = delete;

    void raise() noexcept
    {
        FRaised.store(true);
        const char byte = 1;
        // With the pipe full the byte before it is still there.
        [[maybe_unused]] const ssize_t written = ::write(FFds[1], &byte, 1);
    }
    bool raised() const noexcept { return FRaised.load(); }
    int readFd() const noexcept { return FFds[0]; }

private:
    int FFds[2] = {-1, -1};
    std::atomic<bool> FRaised{false};
};
static_assert(std::atomic<bool>::is_always_lock_free, "raised from a signal handler");

// Raised when the application is ending from outside: the requests of the user-interface thread
// wait on it. Made before main, so that a signal handler only has to raise it; never destroyed,
// as a signal may arrive while the process ends.
class AbortSignal final : public WakeSignal
{
public:
    // Made before main: on the thread that runs main and the application's event loop, whose
    // requests hold every screen.
    bool onUserInterfaceThread() const { return std::this_thread::get_id() == FMainThread; }

private:
    const std::thread::id FMainThread = std::this_thread::get_id();
};

AbortSignal &abortSignal = *new AbortSignal;

// The wait installed, and whether it is showing: user-interface thread only.
INetworkWait *networkWait = nullptr;
bool networkWaitShowing = false;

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
    // Whether this transfer belongs to a request the user-interface thread waits for, which the
    // application ending cuts short.
    bool blocking = false;
    // Raised when the operator gives up an unsent request: the try ends while it is still
    // connecting (cancelled), never once the request may have left.
    const WakeSignal *giveUp = nullptr;
    bool cancelled = false;
    // The connection is open and the request about to leave: from here on the host may get it.
    bool sending = false;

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

// Called once the connection is open (TLS included), right before the request leaves.
int onRequestLeaving(void *user, char *, char *, int, int)
{
    auto *t = static_cast<Transfer *>(user);
    if (t->giveUp && t->giveUp->raised()) {
        t->cancelled = true;
        return CURL_PREREQFUNC_ABORT;
    }
    t->sending = true;
    return CURL_PREREQFUNC_OK;
}

bool connected(const Transfer &t)
{
    curl_off_t connectTime = 0;
    Curl().easy_getinfo(t.handle, CURLINFO_CONNECT_TIME_T, &connectTime);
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

const QString kAbortedText = QStringLiteral("richiesta interrotta: il terminale si sta chiudendo");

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
    Curl().easy_getinfo(t.handle, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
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
                                       : QString::fromUtf8(Curl().X509_verify_cert_error_string(verifyResult)));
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
            .arg(errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(Curl().easy_strerror(code)));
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
            return kAbortedText;
        if (t.cancelled)
            return QStringLiteral("nuovo tentativo interrotto dall'operatore");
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
                                          : QString::fromUtf8(Curl().easy_strerror(code));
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
    void operator()(CURL *h) const { Curl().easy_cleanup(h); }
};
struct CurlListDeleter
{
    void operator()(curl_slist *l) const { Curl().slist_free_all(l); }
};

struct CurlMultiDeleter
{
    void operator()(CURLM *m) const { Curl().multi_cleanup(m); }
};

// curl_easy_perform looks at an idle transfer only once a second, so a read time-out checked
// in the progress callback would fire up to a second late; this loop wakes when it falls due,
// when the whole request has taken its total limit, for a blocking request when the application
// is ending from outside, and for an unsent one when the operator gives it up.
CURLcode perform(Transfer &t)
{
    // The thread's own, kept between requests: a new one costs a socket pair and a dozen system
    // calls. It keeps no connection (CURLOPT_FORBID_REUSE), so every request still connects anew.
    thread_local const std::unique_ptr<CURLM, CurlMultiDeleter> multi(Curl().multi_init());
    if (!multi || Curl().multi_add_handle(multi.get(), t.handle) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    const Clock::time_point deadline = Clock::now() + t.totalTimeout;
    CURLcode result = CURLE_OK;
    for (;;) {
        if (t.blocking && abortSignal.raised()) {
            t.aborted = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (t.giveUp && t.giveUp->raised() && !t.sending) {
            t.cancelled = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (Clock::now() >= deadline) {
            t.totalTimedOut = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (Curl().multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg *msg = Curl().multi_info_read(multi.get(), &left))
                if (msg->msg == CURLMSG_DONE)
                    result = msg->data.result;
            break;
        }
        // Until libcurl's own next deadline (connect time-out) or the read time-out, whichever
        // comes first; the progress callback then runs and ends the transfer when it is due.
        long curlWait = -1;
        Curl().multi_timeout(multi.get(), &curlWait);
        const auto untilRead = std::chrono::ceil<Milliseconds>(t.readDeadline() - Clock::now());
        const auto untilDeadline = std::chrono::ceil<Milliseconds>(deadline - Clock::now());
        long wait = std::max(1L, long(std::min(untilRead, untilDeadline).count()) + 1);
        if (curlWait >= 0)
            wait = std::min(wait, curlWait);
        // A giving up seen once the request is on its way stays readable: no longer watched.
        std::array<curl_waitfd, 2> extra{};
        unsigned extraWaits = 0;
        if (t.blocking && abortSignal.readFd() >= 0)
            extra[extraWaits++] = {abortSignal.readFd(), CURL_WAIT_POLLIN, 0};
        if (t.giveUp && !t.sending && t.giveUp->readFd() >= 0)
            extra[extraWaits++] = {t.giveUp->readFd(), CURL_WAIT_POLLIN, 0};
        if (Curl().multi_poll(multi.get(), extraWaits ? extra.data() : nullptr, extraWaits, int(wait), nullptr)
            != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
    }
    Curl().multi_remove_handle(multi.get(), t.handle);
    return result;
}

// What requests may share without sharing a connection: DNS answers and TLS sessions, through a
// libcurl share handle, and the parsed CA store, handed to each TLS context. Parsing the
// system's bundle costs tens of milliseconds, so it is done once per CA file and version.
// A TLS session is resumed only under the trust it was verified with: each trust has its own
// share handle, so a session verified with one CA file is never resumed under another.
class Trust final
{
public:
    Trust() : FShare(Curl().share_init())
    {
        Curl().share_setopt(FShare, CURLSHOPT_LOCKFUNC, lockShare);
        Curl().share_setopt(FShare, CURLSHOPT_UNLOCKFUNC, unlockShare);
        Curl().share_setopt(FShare, CURLSHOPT_USERDATA, this);
        Curl().share_setopt(FShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        Curl().share_setopt(FShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~Trust()
    {
        Curl().share_cleanup(FShare);
        if (FStore)
            Curl().X509_STORE_free(FStore);
    }
    Trust(const Trust &) = delete;
    Trust &operator=(const Trust &) = delete;

    // Loads the authorities from caFile (PEM) and, when given, the directory caPath; false when
    // not one certificate could be read.
    bool load(const QByteArray &caFile, const QByteArray &caPath)
    {
        FStore = Curl().X509_STORE_new();
        if (!FStore)
            return false;
        bool any = !caFile.isEmpty() && Curl().X509_STORE_load_file(FStore, caFile.constData()) == 1;
        if (!caPath.isEmpty())
            any = Curl().X509_STORE_load_path(FStore, caPath.constData()) == 1 || any;
        // as libcurl does: an intermediate authority in the file is trusted as well
        Curl().X509_STORE_set_flags(FStore, X509_V_FLAG_PARTIAL_CHAIN);
        return any;
    }

    void apply(CURL *h)
    {
        Curl().easy_setopt(h, CURLOPT_SHARE, FShare);
        if (!FStore)
            return;
        // libcurl loads nothing itself: the store goes in through the TLS context, never one it
        // kept in the thread's multi handle from an earlier request under another trust
        Curl().easy_setopt(h, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        Curl().easy_setopt(h, CURLOPT_CAINFO, nullptr);
        Curl().easy_setopt(h, CURLOPT_CAPATH, nullptr);
        Curl().easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
        Curl().easy_setopt(h, CURLOPT_SSL_CTX_DATA, FStore);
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
        Curl().X509_STORE_up_ref(s); // the context owns one reference and frees it with itself
        Curl().SSL_CTX_set_cert_store(static_cast<SSL_CTX *>(sslContext), s);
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
        if (CURL *h = Curl().easy_init()) {
            char *file = nullptr;
            char *dir = nullptr;
            Curl().easy_getinfo(h, CURLINFO_CAINFO, &file);
            Curl().easy_getinfo(h, CURLINFO_CAPATH, &dir);
            l = {QByteArray(file), QByteArray(dir)};
            Curl().easy_cleanup(h);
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

INetworkWait *SetNetworkWait(INetworkWait *wait)
{
    return std::exchange(networkWait, wait);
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
    long status = 0;
    QByteArray statusLine; // "HTTP/1.1 500 Internal Server Error"
    QByteArray body;
    QByteArray contentType;
};

// Where a request goes and how long it may take, read once from the settings: the tries of an
// unsent request go where the first one went.
struct Destination
{
    QString url;
    HttpTimeouts timeouts;
    QString caFile;
    std::chrono::seconds networkWait{kDefaultNetworkWaitSeconds};
};

// Whole seconds within [least, most]; any other text gives fallback.
int secondsSetting(const QString &text, int least, int most, int fallback)
{
    bool isNumber = false;
    const int seconds = text.trimmed().toInt(&isNumber);
    return isNumber && seconds >= least && seconds <= most ? seconds : fallback;
}

// To the stored address, or to address when one is given.
Destination destinationOf(const QString &path, const QString *address)
{
    // One look at the settings file for all the request needs.
    const QStringList settings = ReadSettings({"Url", kTotalLimitSetting, kCaFileSetting, kNetworkWaitSetting});
    Destination d;
    // Nothing trimmed or checked: a trailing slash in the stored address gives a double slash.
    d.url = (address ? *address : settings[0]) + u'/' + path;
    d.timeouts = CurrentHttpTimeouts();
    const auto total = std::chrono::seconds(secondsSetting(settings[1], 1, kLongestTotalLimitSeconds, 0));
    if (total.count() > 0)
        d.timeouts.total = total;
    d.caFile = settings[2];
    d.networkWait = std::chrono::seconds(
        secondsSetting(settings[3], 0, kLongestNetworkWaitSeconds, kDefaultNetworkWaitSeconds));
    return d;
}

// Whether the request surely never left the terminal: its connection was never opened. A
// failure of TLS comes after the connection and is never among them.
bool neverSent(CURLcode code, const Transfer &t)
{
    // Given up before it left, also on an open connection.
    if (t.cancelled)
        return true;
    if (t.sending || connected(t))
        return false;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT: // libcurl's own limit is the connect time-out
        return true;
    case CURLE_ABORTED_BY_CALLBACK:
        return t.totalTimedOut;
    default:
        return false;
    }
}

// How one try of a request is watched.
struct Try
{
    // The user-interface thread waits for it: the application ending cuts it short.
    bool blocking = false;
    // The operator may give it up while it connects.
    const WakeSignal *giveUp = nullptr;
    // The latest it may still be connecting.
    std::optional<Clock::time_point> connectBy;
};

QString failedPost(const QString &url, const QString &failure)
{
    return QStringLiteral("Errore di comunicazione con l'host (POST %1): %2").arg(url, failure);
}

Answer attempt(const Destination &d, const QByteArray &body, const Try &how)
{
    const QString &url = d.url;
    const QByteArray urlBytes = url.toUtf8();
    HttpTimeouts timeouts = d.timeouts;
    if (how.connectBy)
        timeouts.connect = std::clamp(std::chrono::ceil<Milliseconds>(*how.connectBy - Clock::now()),
                                      Milliseconds(1), timeouts.connect);

    const CurlLibrary &curl = Curl();
    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl.easy_init());
    if (!handle)
        throw EHttpError(QStringLiteral("Errore di comunicazione con l'host (POST %1): client HTTP non disponibile").arg(url));
    CURL *h = handle.get();

    curl_slist *raw = nullptr;
    raw = curl.slist_append(raw, kContentType);
    raw = curl.slist_append(raw, kAccept);
    raw = curl.slist_append(raw, kUserAgent);
    raw = curl.slist_append(raw, "Expect:"); // no 100-continue round trip on larger bodies
    raw = curl.slist_append(raw, kNoAcceptEncoding);
    std::unique_ptr<curl_slist, CurlListDeleter> headers(raw);

    Transfer t;
    t.handle = h;
    t.blocking = how.blocking;
    t.giveUp = how.giveUp;
    t.readTimeout = timeouts.read;
    t.totalTimeout = timeouts.total;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl.easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(h, CURLOPT_PROXY, ""); // the host is reached directly, never through a proxy
    // a connection of its own, closed when the answer is in
    curl.easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    curl.easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    // whatever the stored address says, never a file, FTP or other non-HTTP transfer
    curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl.easy_setopt(h, CURLOPT_POST, 1L);
    curl.easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    curl.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connect.count()));
    curl.easy_setopt(h, CURLOPT_ACCEPT_ENCODING, ""); // gzip, deflate, ... decoded (see kNoAcceptEncoding)
    curl.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxAnswerBytes));
    curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl.easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl.easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl.easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl.easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    curl.easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl.easy_setopt(h, CURLOPT_PREREQFUNCTION, onRequestLeaving);
    curl.easy_setopt(h, CURLOPT_PREREQDATA, &t);
    // never switched off: the host's certificate and its name are always checked
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    trustFor(url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive), d.caFile, url).apply(h);

    const CURLcode code = perform(t);
    if (code != CURLE_OK) {
        const QString text = failedPost(url, failureText(code, t, errorBuffer, timeouts.connect));
        if (neverSent(code, t))
            throw EHostNotReached(text);
        throw EHttpError(text);
    }

    // Whatever its status: the host answered, the request is not sent again (see post).
    long status = 0;
    curl.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    char *contentType = nullptr;
    curl.easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType);
    return {url, status, std::move(t.statusLine), std::move(t.body), QByteArray(contentType)};
}

// An HTTP error status raises what the caller is told.
void checkStatus(const Answer &a)
{
    if (a.status >= 200 && a.status <= 299)
        return;
    // "HTTP/1.1 500 Internal Server Error" -> "HTTP 500 Internal Server Error"
    const QList<QByteArray> parts = a.statusLine.split(' ');
    const QByteArray reason = parts.mid(2).join(' ');
    throw EHttpError(failedPost(a.url, QStringLiteral("l'host ha risposto HTTP %1 %2")
                                           .arg(a.status)
                                           .arg(QString::fromLatin1(reason))
                                           .trimmed()));
}

// A request of the user-interface thread that never reached the host, tried again by retry()
// on another thread while the user-interface thread shows the wait.
class UnsentRequest final : public IUnsentRequest
{
public:
    UnsentRequest(const Destination &destination, const QByteArray &body, const QString &failure)
        : FDestination(destination), FBody(body), FDeadline(Clock::now() + destination.networkWait),
          FFailure(failure)
    {
    }

    void retry() override
    {
        Clock::time_point lastTry = Clock::now();
        while (pauseUntil(lastTry + kRetryPause)) {
            lastTry = Clock::now();
            try {
                Answer answer = attempt(FDestination, FBody, {.blocking = true, .giveUp = &FGiveUp, .connectBy = FDeadline});
                const std::lock_guard locked(FMutex);
                FAnswer = std::move(answer);
                return;
            } catch (const EHostNotReached &e) {
                // A try the giving up cut short tells nothing new.
                if (FGiveUp.raised())
                    return;
                const std::lock_guard locked(FMutex);
                FFailure = e.text();
            } catch (...) {
                // It may have reached the host: never sent again.
                const std::lock_guard locked(FMutex);
                FError = std::current_exception();
                return;
            }
        }
    }

    void giveUp() noexcept override { FGiveUp.raise(); }
    std::chrono::steady_clock::time_point deadline() const override { return FDeadline; }

    QString lastFailure() const override
    {
        const std::lock_guard locked(FMutex);
        return FFailure;
    }

    // Once retry has returned: the host's answer, or the error that ended the tries.
    Answer outcome()
    {
        const std::lock_guard locked(FMutex);
        if (FAnswer)
            return std::move(*FAnswer);
        if (FError)
            std::rethrow_exception(FError);
        if (abortSignal.raised())
            throw EHttpError(failedPost(FDestination.url, kAbortedText));
        throw EHostNotReached(FFailure);
    }

private:
    // Waits until next, unless the operator gives up, the application is ending or the wait is
    // over before then; true when the next try is due.
    bool pauseUntil(Clock::time_point next) const
    {
        const Clock::time_point until = std::min(next, FDeadline);
        for (;;) {
            if (FGiveUp.raised() || abortSignal.raised())
                return false;
            const auto left = std::chrono::ceil<Milliseconds>(until - Clock::now());
            if (left.count() <= 0)
                return Clock::now() < FDeadline;
            std::array<pollfd, 2> fds{{{FGiveUp.readFd(), POLLIN, 0}, {abortSignal.readFd(), POLLIN, 0}}};
            ::poll(fds.data(), fds.size(), int(left.count()));
        }
    }

    const Destination FDestination;
    const QByteArray FBody;
    const Clock::time_point FDeadline;
    WakeSignal FGiveUp;
    mutable std::mutex FMutex;
    QString FFailure;
    std::optional<Answer> FAnswer;
    std::exception_ptr FError;
};

// The host's answer, whatever its HTTP status (checkStatus). An address given is one being
// tried: whether it answers now is the question, so it is never waited for.
Answer post(const QString &path, const QByteArray &body, const QString *address)
{
    const Destination destination = destinationOf(path, address);
    if (const CurlLibrary &curl = Curl(); !curl.loaded())
        throw EHttpError(failedPost(destination.url, curl.failure()));
    const bool blocking = abortSignal.onUserInterfaceThread();
    QString failure;
    try {
        return attempt(destination, body, {.blocking = blocking, .giveUp = nullptr, .connectBy = std::nullopt});
    } catch (const EHostNotReached &e) {
        if (!blocking || address || !networkWait || networkWaitShowing || destination.networkWait.count() == 0
            || abortSignal.raised())
            throw;
        failure = e.text();
    }
    UnsentRequest request(destination, body, failure);
    {
        // A request made while the wait shows (a background answer handled meanwhile) fails at
        // once: one wait at a time.
        const bool before = std::exchange(networkWaitShowing, true);
        const auto restore = qScopeGuard([before] { networkWaitShowing = before; });
        networkWait->waitFor(request);
    }
    return request.outcome();
}

// What a proxy's error page or a captive portal is told by.
[[noreturn]] void throwNotJson(const Answer &a)
{
    throw EHttpError(failedPost(a.url, QStringLiteral("l'host ha risposto con qualcosa che non \u00e8 il suo JSON "
                                                      "(Content-Type: %1)")
                                           .arg(a.contentType.isNull() ? QStringLiteral("non indicato")
                                                                       : QString::fromLatin1(a.contentType))));
}

} // namespace

namespace {

// The exchange, reported to the exchange observer whichever way it ends; read turns the answer
// into what the caller gets, or raises when it is not the host's JSON.
template <class Read>
auto reported(const QString &path, const QByteArray &json, const QString *address, Read read)
{
    ExchangeReport report(path, json);
    try {
        const Answer a = post(path, json, address);
        report.answered(a.status, a.body);
        checkStatus(a);
        auto result = read(a);
        report.succeeded();
        return result;
    } catch (const ETerminalError &e) {
        report.failed(e.text());
        throw;
    }
}

QByteArray utf8Answer(const Answer &a)
{
    QByteArray utf8 = utf8Of(a.body, a.contentType);
    if (!mayBeJson(utf8, a.body, a.contentType))
        throwNotJson(a);
    return utf8;
}

} // namespace

QString HttpPostJson(const QString &path, const QString &json)
{
    return reported(path, json.toUtf8(), nullptr, [](const Answer &a) {
        QString text = decode(a.body, a.contentType);
        if (!mayBeJson(text))
            throwNotJson(a);
        return text;
    });
}

QByteArray HttpPostJsonUtf8(const QString &path, const QByteArray &json)
{
    return reported(path, json, nullptr, utf8Answer);
}

QByteArray HttpPostJsonUtf8To(const QString &address, const QString &path, const QByteArray &json)
{
    return reported(path, json, &address, utf8Answer);
}
