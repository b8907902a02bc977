#include "BackgroundRequest.h"

#include <QCoreApplication>
#include <QPointer>

QThreadPool *BackgroundRequestPool()
{
    // Requests wait on the network, not on the processor: they get threads of their own, so a
    // host slow to answer never holds the shared pool, on which Qt also draws and converts large
    // images (a one-core hand-held has a single thread there). Owned by the application, which
    // waits for the requests still out as it goes, as it does for the shared pool.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(4);
    }
    return pool;
}
