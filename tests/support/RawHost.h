#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

// A host on 127.0.0.1 that speaks raw TCP, for what an HTTP server library smooths over: it
// answers every connection with exactly the scripted bytes (broken HTTP, no length, a length
// it never honours), can reset the connection instead of closing it, and shows the request
// exactly as it arrived on the wire. Connections are served one after the other.
class RawHost
{
public:
    enum class Ending {
        Close, // an orderly close (FIN) after the scripted bytes
        Reset, // a reset (RST) right after the scripted bytes: SO_LINGER with a zero time-out
    };

    explicit RawHost(QByteArray answer, Ending ending = Ending::Close);
    ~RawHost();
    RawHost(const RawHost &) = delete;
    RawHost &operator=(const RawHost &) = delete;

    QString url() const; // "http://127.0.0.1:<port>", no trailing slash

    // Sends the scripted head at once and then its body one byte at a time, with pause between
    // them, as a proxy passing on a slow host's answer: never silent long enough for a read
    // time-out. Before the first request.
    void dripEvery(std::chrono::milliseconds pause);

    // The last request as received, head and body (as much body as its Content-Length
    // announced); empty before the first one.
    QByteArray lastRequest() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A port on 127.0.0.1 whose queue of connections waiting to be accepted is full, so a further
// connection attempt is never answered (the kernel drops its SYN): a host that cannot be
// reached in time.
class UnreachablePort
{
public:
    UnreachablePort();
    ~UnreachablePort();
    UnreachablePort(const UnreachablePort &) = delete;
    UnreachablePort &operator=(const UnreachablePort &) = delete;

    QString url() const; // "http://127.0.0.1:<port>"

private:
    int FListenFd = -1;
    int FQueuedFd = -1; // the one connection that fills the queue
    int FPort = 0;
};
