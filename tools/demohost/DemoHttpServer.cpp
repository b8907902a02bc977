#include "DemoHttpServer.h"

#include "DemoEndpoints.h"
#include "DemoStateTables.h"
#include "DemoWarehouse.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

#include <chrono>

#include <sys/socket.h>

namespace {

// httplib serves a connection on one worker from its accept until it closes, and a connection
// that sends nothing holds its worker for the keep-alive time-out (5 s). Its default pool of 8
// let a handful of idle sockets (a browser's spare connections, a terminal that connected and
// dropped off the network) stall every terminal behind them. The workers mostly wait: twenty
// terminals, their idle sockets and a few browsers fit with room to spare.
constexpr size_t workers = 128;
// The library is built with a listen backlog of 5 (CPPHTTPLIB_LISTEN_BACKLOG is fixed when the
// shared library is compiled, so defining it here changes nothing): a burst of connects beyond it
// waits a second for the SYN to be sent again.
constexpr int backlog = SOMAXCONN;

// Requests carry what the client typed; a line break or a control character would forge log lines.
QString printable(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return text;
}

QByteArray pageFile(QLatin1StringView resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("wmsterm-demohost: the page's file %s is missing from the build", resource.data());
    return file.readAll();
}

} // namespace

// httplib's server, with the listening socket it keeps to itself.
class DemoHttpServer::Listener final : public httplib::Server
{
public:
    // Listening again on a listening socket only sets its backlog.
    bool widenBacklog() { return ::listen(svr_sock_, backlog) == 0; }
};

DemoHttpServer::DemoHttpServer(DemoEndpoints &endpoints, std::FILE *logFile)
    : FEndpoints(endpoints), FServer(std::make_unique<Listener>()), FLog(logFile)
{
    FServer->new_task_queue = [] { return new httplib::ThreadPool(workers); };
    // The terminal's requests are a few hundred bytes.
    FServer->set_payload_max_length(1024 * 1024);
    // an answer leaves at once instead of waiting for the terminal's delayed ACK
    FServer->set_tcp_nodelay(true);

    FServer->Post(".*", [this](const httplib::Request &req, httplib::Response &res) {
        const QString path = QString::fromStdString(req.path);
        const QByteArray body = QByteArray::fromStdString(req.body);
        const QDateTime time = QDateTime::currentDateTime();
        const auto started = std::chrono::steady_clock::now();
        const DemoReply reply = FEndpoints.post(path, body);
        const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - started;
        res.status = reply.status;
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
        log(QStringLiteral("POST"), path, reply);
        FExchanges.add({time, reply.user, path, body, reply.body, reply.status, reply.outcome, taken.count()});
    });

    // The page's own files. Its policy runs only its own script file, never a script inside the
    // page: a scanned code that looks like markup could not run even if it were taken for it.
    const auto serve = [this](const char *pattern, const char *resource, const char *type) {
        const QByteArray content = pageFile(QLatin1StringView(resource));
        FServer->Get(pattern, [content, type](const httplib::Request &, httplib::Response &res) {
            res.set_header("Content-Security-Policy", "default-src 'self'");
            res.set_header("Cache-Control", "no-cache");
            res.set_content(content.toStdString(), type);
        });
    };
    serve("/", ":/page/index.html", "text/html; charset=utf-8");
    serve("/page.js", ":/page/page.js", "text/javascript; charset=utf-8");
    serve("/page.css", ":/page/page.css", "text/css; charset=utf-8");

    // What the page shows, read every few seconds while it is open: not in the request log, which
    // it would fill.
    FServer->Get("/state", [this](const httplib::Request &, httplib::Response &res) {
        const QJsonObject state{
            {QStringLiteral("exchanges"), FExchanges.toJson()},
            {QStringLiteral("tables"),
             FEndpoints.withWarehouse([](DemoWarehouse &warehouse) { return ReadDemoStateTables(warehouse.db()); })},
        };
        res.set_header("Cache-Control", "no-store");
        res.set_content(QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString(),
                        "application/json; charset=utf-8");
    });

    FServer->Get("/paths", [this](const httplib::Request &req, httplib::Response &res) {
        QString text = QStringLiteral("wmsterm-demohost: the terminal POSTs JSON to\n");
        for (const QString &p : FEndpoints.paths())
            text += QStringLiteral("  /") + p + u'\n';
        res.set_content(text.toStdString(), "text/plain; charset=utf-8");
        log(QStringLiteral("GET"), QString::fromStdString(req.path),
            DemoReply{200, {}, {}, QStringLiteral("-"), QStringLiteral("list of paths")});
    });
}

DemoHttpServer::~DemoHttpServer() = default;

int DemoHttpServer::bind(const QString &address, int port)
{
    const std::string host = address.toStdString();
    const int bound = port == 0 ? FServer->bind_to_any_port(host) : FServer->bind_to_port(host, port) ? port : -1;
    if (bound >= 0 && !FServer->widenBacklog())
        return -1;
    return bound;
}

void DemoHttpServer::listen()
{
    FServer->listen_after_bind();
}

void DemoHttpServer::stop()
{
    FServer->stop();
}

void DemoHttpServer::log(const QString &method, const QString &path, const DemoReply &reply)
{
    const QString line = QStringLiteral("%1 %2 %3 %4 %5\n")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), method, printable(path),
                                  printable(reply.user), printable(reply.outcome));
    const QByteArray bytes = line.toUtf8();
    std::lock_guard lock(FLogMutex);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), FLog);
    std::fflush(FLog);
}
