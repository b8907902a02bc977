// The demo host serving a training room while idle sockets are open: 20 terminals post logins
// (each on a fresh curl handle, as the terminal's channel does, with a short pause between
// requests as an operator scans), once with nothing else connected and once with 40 sockets that
// connected and send nothing (a browser's spare connections, terminals gone off the network).
// The host closes an idle socket after its keep-alive time-out; the benchmark connects it again
// at once, so the count stays. The two loads take turns in rounds, each request is timed on its
// own, and the medians and p99 are printed side by side with their ratio.
//
//     bench_demohostidle [requests per terminal and round] [idle sockets] [host executable]
//
// (default 25 and 40, and the host built with it; another build's host compares two versions.)

#include "AppMessages.h"
#include "DemoHostProcess.h"
#include "Json.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int terminals = 20;
constexpr int rounds = 4;
constexpr auto scanPause = std::chrono::milliseconds(20);

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

// One POST of body on a fresh handle: its time in milliseconds, or a negative value when it failed.
double timedPost(const std::string &url, const std::string &body)
{
    CURL *h = curl_easy_init();
    curl_slist *headers = curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(body.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    const auto start = Clock::now();
    const CURLcode rc = curl_easy_perform(h);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(h);
    return rc == CURLE_OK && status == 200 ? ms : -1;
}

int connectTo(const sockaddr_in &address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Keeps count sockets connected to the host and silent until it is destroyed; a socket the host
// closes is connected again at once.
class IdleSockets
{
public:
    IdleSockets(const sockaddr_in &address, int count) : FAddress(address), FFds(size_t(count), -1)
    {
        for (int &fd : FFds)
            fd = connectTo(FAddress);
        FKeeper = std::thread([this] { keep(); });
    }
    ~IdleSockets()
    {
        FStop = true;
        FKeeper.join();
        for (int fd : FFds)
            if (fd >= 0)
                ::close(fd);
    }

    int reconnects() const { return FReconnects; }

private:
    void keep()
    {
        while (!FStop) {
            std::vector<pollfd> polled;
            for (int fd : FFds)
                polled.push_back({fd, POLLIN, 0});
            ::poll(polled.data(), polled.size(), 10);
            for (size_t i = 0; i < polled.size(); ++i) {
                char byte;
                if (FFds[i] < 0 || (polled[i].revents && ::recv(FFds[i], &byte, 1, MSG_DONTWAIT) <= 0)) {
                    if (FFds[i] >= 0)
                        ::close(FFds[i]);
                    FFds[i] = connectTo(FAddress);
                    ++FReconnects;
                }
            }
        }
    }

    sockaddr_in FAddress;
    std::vector<int> FFds;
    std::atomic<bool> FStop{false};
    std::atomic<int> FReconnects{0};
    std::thread FKeeper;
};

struct Side
{
    std::vector<double> ms;
    int failed = 0;
};

// Every terminal posts its requests; the times go to side. Meanwhile the host's request log is
// read and dropped, so that its pipe never fills and stops the host.
void runTerminals(DemoHostProcess &host, const std::string &url, const std::string &body, int requests, Side &side)
{
    std::mutex mutex;
    std::atomic<int> running{terminals};
    std::vector<std::thread> threads;
    for (int t = 0; t < terminals; ++t)
        threads.emplace_back([&] {
            std::vector<double> mine;
            int failed = 0;
            for (int i = 0; i < requests; ++i) {
                if (const double ms = timedPost(url, body); ms >= 0)
                    mine.push_back(ms);
                else
                    ++failed;
                std::this_thread::sleep_for(scanPause);
            }
            std::lock_guard lock(mutex);
            side.ms.insert(side.ms.end(), mine.begin(), mine.end());
            side.failed += failed;
            --running;
        });
    while (running > 0) {
        host.process().waitForReadyRead(20);
        host.process().readAllStandardOutput();
    }
    for (auto &t : threads)
        t.join();
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int requests = argc > 1 ? std::atoi(argv[1]) : 25;
    const int idle = argc > 2 ? std::atoi(argv[2]) : 40;
    const QString program = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(WMS_DEMOHOST);
    if (requests <= 0 || idle <= 0) {
        std::fprintf(stderr, "usage: bench_demohostidle [requests per terminal and round] [idle sockets] [host executable]\n");
        return 2;
    }

    curl_global_init(CURL_GLOBAL_DEFAULT);
    QTemporaryDir dir;
    DemoHostProcess host(program, dir.filePath(QStringLiteral("demo.sqlite")));
    if (host.url().isEmpty()) {
        std::fprintf(stderr, "the demo host did not start\n");
        return 1;
    }
    const QUrl url(host.url());
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(url.port()));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    const std::string loginUrl = host.url().toStdString() + "/user/login";
    const std::string body =
        ObjectToJsonString(TOlvanUserLoginRequest{QStringLiteral("mario"), QStringLiteral("mario")}).toStdString();

    Side quiet, withIdle;
    int reconnects = 0;
    std::printf("%d terminals x %d logins a round, %d rounds, %d idle sockets\n", terminals, requests, rounds, idle);
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((round + turn) % 2 == 0) {
                runTerminals(host, loginUrl, body, requests, quiet);
            } else {
                IdleSockets sockets(address, idle);
                std::this_thread::sleep_for(std::chrono::milliseconds(200)); // accepted by the host
                runTerminals(host, loginUrl, body, requests, withIdle);
                reconnects += sockets.reconnects();
            }
        }
    }
    host.stop();
    curl_global_cleanup();

    const auto row = [](const char *name, const Side &side) {
        std::printf("%-22s %9.2f ms %9.2f ms %8zu %7d\n", name, percentile(side.ms, 0.5), percentile(side.ms, 0.99),
                    side.ms.size(), side.failed);
    };
    std::printf("%-22s %12s %12s %8s %7s\n", "", "median", "p99", "answered", "failed");
    row("no idle sockets", quiet);
    row("with idle sockets", withIdle);
    const double ratio50 = percentile(withIdle.ms, 0.5) / percentile(quiet.ms, 0.5);
    const double ratio99 = percentile(withIdle.ms, 0.99) / percentile(quiet.ms, 0.99);
    std::printf("%-22s %10.2fx %11.2fx\n", "idle / no idle", ratio50, ratio99);
    std::printf("idle sockets closed by the host and connected again: %d\n", reconnects);
    const bool met = withIdle.failed == 0 && ratio99 <= 2.0;
    std::printf("goal (p99 with idle sockets within 2 times the figure without, none failed): %s\n",
                met ? "met" : "NOT met");
    return 0;
}
