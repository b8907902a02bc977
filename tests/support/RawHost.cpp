/*
 * Serves raw TCP on a loopback port from one background thread. serveAll accepts connections one
 * after the other, and serve reads each request until its head and announced body are in, then
 * stores it under the mutex. It then writes the scripted answer, with the body byte by byte when a
 * drip pause is set, and closes or resets the connection. Every blocking wait also polls an
 * eventfd that the destructor writes, so the thread wakes, returns and can be joined.
 */
#include "RawHost.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// The body length a request head announces; 0 when it announces none.
qsizetype contentLength(const QByteArray &head)
{
    // Scans every line, the request line too, and takes the first header named Content-Length in
    // any case. Splitting on '\n' leaves the '\r', which trimmed drops, so "Content-Length: 17\r"
    // gives 17; a value that is not a number gives 0.
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

// A socket listening on 127.0.0.1 on a port the OS chooses; throws when that fails.
int listenOnLoopback(int backlog, int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The address is zeroed, so its port is 0 and bind takes any free port; getsockname then reads
    // back the one the OS chose.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), len) != 0 || ::listen(fd, backlog) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port = ntohs(addr.sin_port);
    return fd;
}

QString loopbackUrl(int port)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace

struct RawHost::Impl
{
    QByteArray answer;
    Ending ending = Ending::Close;
    // Atomic because dripEvery writes it on the test's thread while serve reads it on the host's.
    std::atomic<long long> dripMs{0};
    int listenFd = -1;
    int wakeFd = -1; // becomes readable when the host shuts down
    int port = 0;
    std::thread thread;

    mutable std::mutex mutex;
    QByteArray lastRequest;

    // Waits until fd is ready for events; false when the host is shutting down or fd failed.
    bool wait(int fd, short events) const
    {
        pollfd fds[] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        int ready = 0;
        while ((ready = ::poll(fds, 2, -1)) < 0 && errno == EINTR) {
        }
        // A readable wakeFd wins even when fd is ready too, and poll reporting only an error or
        // hang-up on fd also gives false.
        return ready > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & events);
    }

    // Waits ms, or less when the host shuts down meanwhile; true in that case.
    bool pausedForShutdown(long long ms) const
    {
        // The eventfd is never read, so once the destructor writes it, it stays readable, and this
        // and every later wait return at once.
        pollfd wake{wakeFd, POLLIN, 0};
        return ::poll(&wake, 1, int(ms)) > 0;
    }

    void serveAll()
    {
        while (wait(listenFd, POLLIN)) {
            const int c = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                const int on = 1; // the answer leaves at once, not after a delayed ACK
                ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                serve(c);
            }
        }
    }

    void serve(int c)
    {
        QByteArray request;
        qsizetype total = -1; // head and body, known once the head is complete
        char buf[64 * 1024];
        while ((total < 0 || request.size() < total) && wait(c, POLLIN)) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            request.append(buf, n);
            const qsizetype headEnd = request.indexOf("\r\n\r\n");
            // Example: a head whose blank line starts at index 56 and announces Content-Length 10
            // gives 56 + 4 + 10 = 70 bytes to read. Without a complete head, the loop reads until
            // the client closes.
            if (total < 0 && headEnd >= 0)
                total = headEnd + 4 + contentLength(request.left(headEnd));
        }
        {
            std::lock_guard lock(mutex);
            lastRequest = request;
        }

        const long long drip = dripMs.load();
        const qsizetype headEnd = answer.indexOf("\r\n\r\n");
        // With a drip and a blank line in the answer, the head goes in one send and the body in
        // single bytes. With a drip and no blank line, every byte drips from the first; without a
        // drip, the whole answer goes at once.
        const qsizetype bodyStart = drip > 0 && headEnd >= 0 ? headEnd + 4 : 0;
        for (qsizetype sent = 0; sent < answer.size() && wait(c, POLLOUT);) {
            const bool dripping = drip > 0 && sent >= bodyStart;
            // No pause before the first body byte; each later byte waits drip milliseconds, and a
            // shutdown cuts the answer short.
            if (dripping && sent > bodyStart && pausedForShutdown(drip))
                break;
            const size_t piece = dripping ? 1 : size_t((sent < bodyStart ? bodyStart : answer.size()) - sent);
            // With MSG_NOSIGNAL, a closed peer gives an error here rather than a SIGPIPE.
            const ssize_t n = ::send(c, answer.constData() + sent, piece, MSG_NOSIGNAL);
            if (n <= 0)
                break; // the client gave up reading
            sent += n;
        }

        if (ending == Ending::Reset) {
            const linger abortive{1, 0};
            ::setsockopt(c, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        } else {
            ::shutdown(c, SHUT_WR);
        }
        ::close(c);
    }
};

RawHost::RawHost(QByteArray answer, Ending ending) : d(std::make_unique<Impl>())
{
    d->answer = std::move(answer);
    d->ending = ending;
    d->wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (d->wakeFd < 0)
        throw std::runtime_error("RawHost: no eventfd");
    d->listenFd = listenOnLoopback(16, d->port);
    // Started last, once every field is set; the lambda reaches d through this, which the
    // destructor keeps alive until the join.
    d->thread = std::thread([this] { d->serveAll(); });
}

void RawHost::dripEvery(std::chrono::milliseconds pause)
{
    d->dripMs = pause.count();
}

RawHost::~RawHost()
{
    const uint64_t one = 1;
    // Wakes every poll of the serving thread, so join returns even mid-connection; the descriptors
    // close only after the join.
    [[maybe_unused]] const ssize_t n = ::write(d->wakeFd, &one, sizeof one);
    d->thread.join();
    ::close(d->listenFd);
    ::close(d->wakeFd);
}

QString RawHost::url() const
{
    return loopbackUrl(d->port);
}

QByteArray RawHost::lastRequest() const
{
    std::lock_guard lock(d->mutex);
    return d->lastRequest;
}

UnreachablePort::UnreachablePort()
{
    // A backlog of 0 holds one connection; it is made here and never accepted.
    FListenFd = listenOnLoopback(0, FPort);
    FQueuedFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(FPort));
    if (FQueuedFd < 0 || ::connect(FQueuedFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
        throw std::runtime_error("UnreachablePort: cannot fill the queue");
}

UnreachablePort::~UnreachablePort()
{
    ::close(FQueuedFd);
    ::close(FListenFd);
}

QString UnreachablePort::url() const
{
    return loopbackUrl(FPort);
}
