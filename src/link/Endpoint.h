#pragma once

#include <QLatin1StringView>
#include <QString>

#include <utility>

// Where the host answers one kind of request: the path after the host's address, bound to the
// request class posted there. Each request class declares its endpoint beside its fields:
// `endpoint`, or one named member per exchange where one request serves two (goods-in requests
// name only their step, and the flow adds its prefix: InColliEndpoint). The terminal posts a
// request only to an endpoint of its own class and the demo host answers an endpoint only with
// a handler of that class, so the two cannot name different paths for one exchange.
template <class Request>
class TEndpoint
{
public:
    explicit TEndpoint(const char *path) : FPath(QLatin1StringView(path)) {}
    explicit TEndpoint(QString path) : FPath(std::move(path)) {}

    const QString &path() const { return FPath; }

private:
    QString FPath;
};
