#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

struct TestCertificate;

// A scriptable warehouse host on 127.0.0.1 with a port chosen by the OS. Each path answers
// with what the test scripted; every request is recorded as it arrived. Up to 16 requests
// are handled at once, each on a connection of its own.
class LoopbackHost
{
public:
    enum class Fault {
        None,
        NeverAnswer,        // accepts the request and sends nothing back
        StallAfterHeaders,  // sends status and headers, then nothing more
        CloseMidBody,       // announces the whole body, sends half of it and closes
    };

    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        QList<std::pair<QByteArray, QByteArray>> headers; // extra headers
        std::chrono::milliseconds delay{0};               // before answering
        Fault fault = Fault::None;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path as sent, query included
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The value of a header, matched case-insensitively; empty when absent.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    LoopbackHost();
    // The same host on a given port, for a host that comes back where it was; script scripts its
    // answers before it takes the first connection.
    explicit LoopbackHost(int port, const std::function<void(LoopbackHost &)> &script = {});
    // The same host on https, presenting certificate (made by TestCertificate).
    explicit LoopbackHost(const TestCertificate &certificate);
    ~LoopbackHost();
    LoopbackHost(const LoopbackHost &) = delete;
    LoopbackHost &operator=(const LoopbackHost &) = delete;

    int port() const;
    QString url() const; // "http://127.0.0.1:<port>" or "https://...", no trailing slash

    // Scripts the answer for a target such as "/PosizPallet/InputPallet". Unscripted targets
    // answer 404 with an HTML page.
    void answer(const QByteArray &target, const Answer &answer);
    void answerJson(const QByteArray &target, const QByteArray &json)
    {
        Answer a;
        a.body = json;
        answer(target, a);
    }

    // Scripts an answer computed from each request to target, for a host that echoes what it
    // received. The responder runs on the host's worker threads, several at once.
    using Responder = std::function<Answer(const Request &)>;
    void respond(const QByteArray &target, Responder responder);

    QList<Request> requests() const;
    qsizetype requestCount() const;
    // How many requests went to target, and the body of the last one (empty when none).
    int requestsTo(const QByteArray &target) const;
    QByteArray lastBodyTo(const QByteArray &target) const;
    void clearRequests();
    // The most requests the host was handling at the same moment, scripted delays included.
    int peakConcurrentRequests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    void start();
};
