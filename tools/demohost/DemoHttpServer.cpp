#include "DemoHttpServer.h"

#include "DemoEndpoints.h"

#include <QDateTime>

#include <httplib.h>

namespace {

// Requests carry what the client typed; a line break or a control character would forge log lines.
QString printable(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return text;
}

} // namespace

DemoHttpServer::DemoHttpServer(DemoEndpoints &endpoints, std::FILE *logFile)
    : FEndpoints(endpoints), FServer(std::make_unique<httplib::Server>()), FLog(logFile)
{
    // The terminal's requests are a few hundred bytes.
    FServer->set_payload_max_length(1024 * 1024);
    // an answer leaves at once instead of waiting for the terminal's delayed ACK
    FServer->set_tcp_nodelay(true);

    FServer->Post(".*", [this](const httplib::Request &req, httplib::Response &res) {
        const QString path = QString::fromStdString(req.path);
        const DemoReply reply = FEndpoints.post(path, QByteArray::fromStdString(req.body));
        res.status = reply.status;
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
        log(QStringLiteral("POST"), path, reply);
    });

    // A browser pointed at the host address sees that it runs and what it answers.
    FServer->Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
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
    if (port == 0)
        return FServer->bind_to_any_port(host);
    return FServer->bind_to_port(host, port) ? port : -1;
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
