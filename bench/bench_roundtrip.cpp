// Cost of the request channel over the bare HTTP exchange: N round trips of SendAndRead (a
// scan's request and the reading of its answer) against the loopback host, interleaved with N
// raw libcurl POSTs of the same bytes to the same host, each on a fresh curl handle as the
// channel uses. The same again against the host on https (a certificate of a private authority
// made at start, trusted through the CA file setting), so that http and https are reported side
// by side, and on http the channel again with the support log taking every exchange (with and
// without the bodies), against the channel without it. Each call is timed on its own; the two sides take turns going first, and medians and p99 are compared (a few
// millisecond outliers of the machine would dominate means).
//
//     bench_roundtrip [iterations]   (default 2000)

#include "BenchFigures.h"
#include "GoodsInMessages.h"
#include "LoopbackHost.h"
#include "RawPost.h"
#include "RequestChannel.h"
#include "SettingsStore.h"
#include "SupportLog.h"
#include "TestCertificates.h"
#include "TestHome.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TBenchColloRequest : TRequest
{
    QString FCollo;
    QString FPallet;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Collo", &TBenchColloRequest::FCollo),
                                         JsonField("Pallet", &TBenchColloRequest::FPallet)),
                              TRequest::jsonFields());
    }
};

struct TBenchColloResponse : TResponse
{
    QString FDescrizione;
    qint32 FColliLetti = 0;
    qint32 FColliTotali = 0;

    static constexpr auto jsonFields()
    {
        using R = TBenchColloResponse;
        return std::tuple_cat(std::tuple(JsonField("Descrizione", &R::FDescrizione),
                                         JsonField("ColliLetti", &R::FColliLetti),
                                         JsonField("ColliTotali", &R::FColliTotali)),
                              TResponse::jsonFields());
    }
};

// A typical package-scan answer.
constexpr char kAnswer[] = "{\"Status\":\"1\",\"Messaggio\":\"\",\"Descrizione\":\"Collo 00123 - "
                           "Scatola cartone 40x30\",\"ColliLetti\":12,\"ColliTotali\":48}";

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_roundtrip: %s\n", what);
    std::exit(1);
}

struct Figures
{
    Spread channel;
    Spread raw;
    Spread logged; // the channel with the support log installed, when one was given
};

// Settings point at host (and caFile, when given) before this runs.
// With log, a third side: the channel with log installed, taking turns with the other two.
Figures measure(LoopbackHost &host, int iterations, const std::string &caFile,
                const std::shared_ptr<SupportLog> &log = nullptr)
{
    // A real endpoint's path, so the URL is as long as a scan's.
    const QString path = InColliEndpoint<TInColliInputColliRequest>(InColliINuovo).path();
    const std::string rawUrl = QString(host.url() + u'/' + path).toStdString();
    TBenchColloRequest req;
    req.FCollo = QStringLiteral("00123456789012345678");
    req.FPallet = QStringLiteral("P/0042");

    // The raw POST sends the very bytes the channel sent, checked on the host's side.
    SendAndRead<TBenchColloResponse>(path, req);
    const QByteArray body = host.requests().constLast().body;
    rawPost(rawUrl, body, caFile);
    const auto sent = host.requests();
    if (sent.size() != 2 || sent[0].body != sent[1].body || sent[0].target != sent[1].target)
        fail("the raw POST does not send what the channel sends");
    for (const QByteArray name : {"Content-Type", "Accept", "User-Agent", "Content-Length", "Expect"})
        if (sent[0].header(name) != sent[1].header(name))
            fail("the raw POST's headers differ from the channel's");

    auto channelRoundTrip = [&] {
        const auto obj = SendAndRead<TBenchColloResponse>(path, req);
        if (!obj || !obj->isSuccess() || obj->FColliTotali != 48)
            fail("unexpected answer through the channel");
    };
    auto rawRoundTrip = [&] {
        if (rawPost(rawUrl, body, caFile) != kAnswer)
            fail("unexpected raw answer");
    };
    // Installed around the timed call only, so the other sides run without it.
    auto loggedRoundTrip = [&] {
        InstallSupportLog(log);
        channelRoundTrip();
        InstallSupportLog(nullptr);
    };
    for (int i = 0; i < 50; ++i) { // warm-up: page cache, allocator, connection setup paths
        channelRoundTrip();
        rawRoundTrip();
        if (log)
            loggedRoundTrip();
    }
    host.clearRequests();

    // Interleaved, each side first every other time, so that drift of the machine's load and
    // whatever one call leaves behind for the next weigh on both alike.
    using Micro = std::chrono::duration<double, std::micro>;
    std::vector<double> channelTimes;
    std::vector<double> rawTimes;
    std::vector<double> loggedTimes;
    channelTimes.reserve(size_t(iterations));
    rawTimes.reserve(size_t(iterations));
    loggedTimes.reserve(size_t(iterations));
    auto timed = [](auto &&roundTrip, std::vector<double> &times) {
        const auto t0 = Clock::now();
        roundTrip();
        times.push_back(Micro(Clock::now() - t0).count());
    };
    auto timedLogged = [&] {
        InstallSupportLog(log);
        timed(channelRoundTrip, loggedTimes);
        InstallSupportLog(nullptr);
    };
    for (int i = 0; i < iterations; ++i) {
        if (log && i % 3 == 0)
            timedLogged();
        TakeTurns(i, [&] { timed(channelRoundTrip, channelTimes); }, [&] { timed(rawRoundTrip, rawTimes); });
        if (log && i % 3 != 0)
            timedLogged();
        if (i % 500 == 499)
            host.clearRequests(); // the host keeps every request; keep its memory flat
    }

    host.clearRequests();
    if (log)
        log->flush();
    return {spreadOf(channelTimes), spreadOf(rawTimes), spreadOf(loggedTimes)};
}

void setSetting(const QString &key, const QString &value)
{
    WriteSetting(key, value);
    // As on a terminal, the settings were saved long before the scans: a file changed
    // moments ago is read afresh at every call.
    QFile settings(SettingsFilePath());
    if (!settings.open(QIODevice::ReadWrite)
        || !settings.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
        fail("cannot date the settings file back");
}

} // namespace

int main(int argc, char **argv)
{
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (iterations <= 0)
        fail("iterations must be a positive number");

    curl_global_init(CURL_GLOBAL_DEFAULT);
    TestHome home; // the host address goes into a settings file of its own
    auto session = std::make_shared<TSessione>();
    session->FUserId = 42;
    session->FDitta = QStringLiteral("D01");
    SetCurrentSession(session);

    Figures http;
    Figures httpFullLog;
    {
        LoopbackHost host;
        host.answerJson("/InColli/INuovo/InputCollo", kAnswer);
        setSetting(QStringLiteral("Url"), host.url());
        const auto log = std::make_shared<SupportLog>(home.path() + QStringLiteral("/log"));
        http = measure(host, iterations, {}, log);
        setSetting(QStringLiteral("LogCompleto"), QStringLiteral("1"));
        httpFullLog = measure(host, iterations, {}, log);
        setSetting(QStringLiteral("LogCompleto"), QStringLiteral("0"));
    }
    Figures https;
    {
        const TestCertificate certificate = TestCertificate::selfSigned(QStringLiteral("127.0.0.1"));
        const QString caFile = home.path() + QStringLiteral("/ca.pem");
        if (!WritePemFile(caFile, certificate.certificatePem))
            fail("cannot write the CA file");
        LoopbackHost host(certificate);
        host.answerJson("/InColli/INuovo/InputCollo", kAnswer);
        setSetting(QStringLiteral("CertificatoCA"), caFile);
        setSetting(QStringLiteral("Url"), host.url());
        https = measure(host, iterations, caFile.toStdString());
    }

    std::printf("iterations:                           %d\n", iterations);
    std::printf("                                      median      p99\n");
    std::printf("http  SendAndRead:                 %8.1f us %8.1f us\n", http.channel.median, http.channel.p99);
    std::printf("http  raw libcurl POST:            %8.1f us %8.1f us\n", http.raw.median, http.raw.p99);
    std::printf("http  ratio channel / raw:         %8.3f    %8.3f\n", http.channel.median / http.raw.median,
                http.channel.p99 / http.raw.p99);
    std::printf("http  with support log:            %8.1f us %8.1f us\n", http.logged.median, http.logged.p99);
    std::printf("http  ratio logged / channel:      %8.3f    %8.3f\n", http.logged.median / http.channel.median,
                http.logged.p99 / http.channel.p99);
    std::printf("http  with full support log:       %8.1f us %8.1f us\n", httpFullLog.logged.median,
                httpFullLog.logged.p99);
    std::printf("http  ratio full log / channel:    %8.3f    %8.3f\n",
                httpFullLog.logged.median / httpFullLog.channel.median, httpFullLog.logged.p99 / httpFullLog.channel.p99);
    std::printf("https SendAndRead:                 %8.1f us %8.1f us\n", https.channel.median, https.channel.p99);
    std::printf("https raw libcurl POST:            %8.1f us %8.1f us\n", https.raw.median, https.raw.p99);
    std::printf("https ratio channel / raw:         %8.3f    %8.3f\n", https.channel.median / https.raw.median,
                https.channel.p99 / https.raw.p99);
    std::printf("channel https - http:              %8.1f us %8.1f us\n", https.channel.median - http.channel.median,
                https.channel.p99 - http.channel.p99);
    ClearCurrentSession();
    curl_global_cleanup();
    return 0;
}
