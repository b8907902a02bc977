#include "LoopbackHost.h"

#include "TestCertificates.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct LoopbackHost::Impl
{
    // server refers into owned, so owned must be declared first and never reset while the host
    // lives.
    std::unique_ptr<httplib::Server> owned;
    httplib::Server &server;
    bool https = false;

    explicit Impl(std::unique_ptr<httplib::Server> s, bool tls)
        : owned(std::move(s)), server(*owned), https(tls) {}
    std::thread thread;
    int port = 0;
    // Set by the accept thread when listening returns, or at once when binding a requested port
    // fails, so start() does not spin on a loop that never runs.
    std::atomic<bool> listenEnded{false};

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    // answer() and respond() keep these two maps disjoint, so each target has at most one entry.
    QMap<QByteArray, Answer> answers;
    QMap<QByteArray, Responder> responders;
    QList<Request> requests;
    int active = 0;
    // The largest number of requests ever in progress at once; delays and stalls count, because
    // active drops only after answer returns.
    int peakActive = 0;

    // Waits up to d, or until the host shuts down; false when shutting down.
    bool wait(std::chrono::milliseconds d)
    {
        std::unique_lock lock(mutex);
        // wait_for with a predicate returns true once stopping is set, so the negation reports
        // whether the whole delay passed.
        return !stopped.wait_for(lock, d, [this] { return stopping; });
    }

    void handle(const httplib::Request &req, httplib::Response &res)
    {
        {
            std::lock_guard lock(mutex);
            peakActive = std::max(peakActive, ++active);
        }
        answer(req, res);
        std::lock_guard lock(mutex);
        --active;
    }

    void answer(const httplib::Request &req, httplib::Response &res)
    {
        Answer a;
        Responder responder;
        Request r;
        {
            // Recording and lookup happen under the lock, but the responder runs after it is
            // released, so a slow responder or one that calls back into the host does not block
            // other workers or deadlock.
            std::lock_guard lock(mutex);
            r.method = QByteArray::fromStdString(req.method);
            r.target = QByteArray::fromStdString(req.target);
            for (const auto &[name, value] : req.headers)
                r.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
            r.body = QByteArray::fromStdString(req.body);
            requests.append(r);
            const auto it = answers.constFind(r.target);
            if (it != answers.constEnd()) {
                a = *it;
            } else if (responders.contains(r.target)) {
                responder = responders.value(r.target);
            } else {
                // Unknown targets are still recorded above before getting this 404 page.
                a.status = 404;
                a.contentType = "text/html";
                a.body = "<html><body><h1>404 Not Found</h1></body></html>";
            }
        }
        if (responder)
            a = responder(r);

        // A delay cut short by shutdown returns without setting anything on the response.
        if (a.delay.count() > 0 && !wait(a.delay))
            return;
        if (a.fault == Fault::NeverAnswer) {
            // Holds until shutdown, or for an hour at most, and only then sets 500.
            wait(std::chrono::hours(1));
            res.status = 500;
            return;
        }

        res.status = a.status;
        for (const auto &[name, value] : a.headers)
            res.set_header(name.toStdString(), value.toStdString());
        const std::string body = a.body.toStdString();
        const std::string type = a.contentType.toStdString();

        switch (a.fault) {
        case Fault::StallAfterHeaders:
            // Content-Length comes from the real body, but the provider never writes, so the
            // client sees headers and then silence until shutdown.
            res.set_content_provider(body.size(), type,
                                     [this](size_t, size_t, httplib::DataSink &) {
                                         wait(std::chrono::hours(1));
                                         return false;
                                     });
            break;
        case Fault::CloseMidBody:
            res.set_content_provider(body.size(), type,
                                     [body](size_t offset, size_t, httplib::DataSink &sink) {
                                         if (offset == 0)
                                             sink.write(body.data(), body.size() / 2);
                                         return false; // closes the connection short of the length
                                     });
            break;
        default:
            // an empty type would make httplib drop the header: the "no charset" cases need that
            res.body = body;
            if (!type.empty())
                res.set_header("Content-Type", type);
        }
    }
};

// Matches names case-insensitively and returns the first hit; an absent header and an empty value
// both give an empty array, which hasHeader tells apart.
QByteArray LoopbackHost::Request::header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool LoopbackHost::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

// Turns an OpenSSL free function into a unique_ptr deleter type.
template <typename T, void (*Free)(T *)>
struct Freer
{
    void operator()(T *p) const { Free(p); }
};

std::unique_ptr<httplib::Server> tlsServer(const TestCertificate &certificate)
{
    // The PEM texts are read through memory BIOs; the unique_ptrs free the BIOs, certificate and
    // key on every exit, including the throws below.
    std::unique_ptr<BIO, Freer<BIO, BIO_free_all>> certBio(
        BIO_new_mem_buf(certificate.certificatePem.constData(), int(certificate.certificatePem.size())));
    std::unique_ptr<BIO, Freer<BIO, BIO_free_all>> keyBio(
        BIO_new_mem_buf(certificate.keyPem.constData(), int(certificate.keyPem.size())));
    std::unique_ptr<X509, Freer<X509, X509_free>> cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>> key(
        PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    if (!cert || !key)
        throw std::runtime_error("LoopbackHost: unreadable test certificate");
    auto server = std::make_unique<httplib::SSLServer>(cert.get(), key.get()); // takes references of its own
    if (!server->is_valid())
        throw std::runtime_error("LoopbackHost: TLS set-up failed");
    return server;
}

} // namespace

LoopbackHost::LoopbackHost() : d(std::make_unique<Impl>(std::make_unique<httplib::Server>(), false))
{
    start();
}

// The script runs before start(), so its answers are registered before the first request can
// arrive.
LoopbackHost::LoopbackHost(int port, const std::function<void(LoopbackHost &)> &script)
    : d(std::make_unique<Impl>(std::make_unique<httplib::Server>(), false))
{
    d->port = port;
    if (script)
        script(*this);
    start();
}

LoopbackHost::LoopbackHost(const TestCertificate &certificate)
    : d(std::make_unique<Impl>(tlsServer(certificate), true))
{
    start();
}

void LoopbackHost::start()
{
    auto handler = [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); };
    // The pattern ".*" sends every path of both methods to the same handler.
    d->server.Post(".*", handler);
    d->server.Get(".*", handler);
    // Each connection serves a single request and is then closed.
    d->server.set_keep_alive_max_count(1);
    // answers leave at once, never held back waiting for the client's delayed ACK
    d->server.set_tcp_nodelay(true);
    // httplib's default pool has 8 workers on a small machine and more on a large one: a fixed
    // 16 lets 8 clients at once plus silent answers in flight never wait for a worker anywhere
    d->server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // bind_to_any_port also listens, so requests queue before the accept loop starts
    if (d->port == 0)
        d->port = d->server.bind_to_any_port("127.0.0.1");
    else if (!d->server.bind_to_port("127.0.0.1", d->port))
        d->listenEnded = true;
    // Listening on its own thread keeps the test thread free to drive the screens.
    d->thread = std::thread([this] {
        d->server.listen_after_bind();
        d->listenEnded = true;
    });
    // stop() does nothing until the accept loop runs: a host destroyed at once would hang
    while (!d->server.is_running() && !d->listenEnded)
        std::this_thread::yield();
}

LoopbackHost::~LoopbackHost()
{
    {
        std::lock_guard lock(d->mutex);
        // Setting the flag under the lock, before notifying, means a worker checking the predicate
        // cannot miss it.
        d->stopping = true;
    }
    d->stopped.notify_all();
    // The waiting workers are woken first so their answers can end; only then can stop() and the
    // join complete.
    d->server.stop();
    d->thread.join();
}

int LoopbackHost::port() const
{
    return d->port;
}

QString LoopbackHost::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(d->https ? QStringLiteral("https") : QStringLiteral("http")).arg(d->port);
}

void LoopbackHost::answer(const QByteArray &target, const Answer &answer)
{
    std::lock_guard lock(d->mutex);
    // Registering a fixed answer replaces any responder for the same target; respond() does the
    // reverse.
    d->responders.remove(target);
    d->answers.insert(target, answer);
}

void LoopbackHost::respond(const QByteArray &target, Responder responder)
{
    std::lock_guard lock(d->mutex);
    d->answers.remove(target);
    d->responders.insert(target, std::move(responder));
}

QList<LoopbackHost::Request> LoopbackHost::requests() const
{
    std::lock_guard lock(d->mutex);
    // Returns a copy taken under the lock, so callers can iterate while workers keep appending.
    return d->requests;
}

qsizetype LoopbackHost::requestCount() const
{
    std::lock_guard lock(d->mutex);
    return d->requests.size();
}

void LoopbackHost::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

int LoopbackHost::peakConcurrentRequests() const
{
    std::lock_guard lock(d->mutex);
    return d->peakActive;
}

int LoopbackHost::requestsTo(const QByteArray &target) const
{
    int n = 0;
    // Counts only targets that match exactly, in a snapshot of the recorded requests.
    for (const Request &r : requests())
        n += r.target == target;
    return n;
}

QByteArray LoopbackHost::lastBodyTo(const QByteArray &target) const
{
    QByteArray body;
    // The last matching request wins; the result is empty when none reached the target.
    for (const Request &r : requests())
        if (r.target == target)
            body = r.body;
    return body;
}
