#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class DemoWarehouse;

// One answer of the demo host, with what the request log says of it.
struct DemoReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QString user;    // who asked, as far as the request tells: a user name, "#id" or "-"; never a password
    QString outcome; // "ok" or "refused", with the answer's message; or the HTTP error
};

// The terminal's endpoints: each body is read as the request class the terminal writes, handed
// to the warehouse, and the answer written back with the terminal's own JSON writer. A body
// that is not a JSON object with every member of the request gets HTTP 400 and a short text.
class DemoEndpoints final
{
public:
    explicit DemoEndpoints(DemoWarehouse &warehouse);
    Q_DISABLE_COPY_MOVE(DemoEndpoints)

    // Answers one POST to path ("user/login"; leading slashes are ignored, as a host address
    // saved with a trailing "/" sends two). Safe to call from several threads: the warehouse
    // sees one request at a time.
    DemoReply post(QString path, const QByteArray &body);

    QStringList paths() const;

private:
    template <class Request, class Answer>
    void add(const char *path, Answer (DemoWarehouse::*method)(const Request &));

    DemoWarehouse &FWarehouse;
    std::mutex FMutex;
    QHash<QString, std::function<DemoReply(const QByteArray &)>> FHandlers;
};
