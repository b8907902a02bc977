#pragma once

#include "Json.h"
#include "RequestChannel.h"
#include "TerminalError.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>

// What a background request brings back to its caller.
template <class Answer>
struct TBackgroundAnswer
{
    // The answer object; none when the exchange failed or gave no object (nothing sent for
    // want of a company, an empty, blank or `null` body).
    std::shared_ptr<Answer> answer;
    // Why the exchange failed (transport, HTTP status, an answer that is not an object); empty
    // when it did not.
    QString error;
};

namespace BackgroundRequestDetail {
// What the caller's thread and the pool thread share for one request. It crosses only under
// handOver, so the hand-over does not rest on the thread pool's internals alone (which
// ThreadSanitizer cannot see into). One lock for every request: it is held only to move a
// pointer in or out, never during the exchange with the host.
template <class Answer, class Request>
struct Exchange
{
    std::unique_ptr<Request> request;
    TBackgroundAnswer<Answer> outcome;
};
inline constinit std::mutex handOver;
} // namespace BackgroundRequestDetail

// The threads background requests run on (from the user-interface thread only).
QThreadPool *BackgroundRequestPool();

// Sends request to path and reads the answer with SendAndRead on a thread of
// BackgroundRequestPool, so that the calling (user-interface) thread never waits for the host. The task owns the request; nothing it raises leaves it. The outcome is handed
// to deliver on the thread context lives in, and only while context exists: a context deleted
// before the answer arrives takes the delivery with it (the task still runs to its end, bounded
// by the channel's time-outs, and touches nothing but its own data). deliver must not raise.
// The future tells whether the task is still running.
template <class Answer, class Request>
QFuture<void> PostInBackground(const QString &path, std::unique_ptr<Request> request, QObject *context,
                               std::function<void(TBackgroundAnswer<Answer>)> deliver)
{
    using Exchange = BackgroundRequestDetail::Exchange<Answer, Request>;
    using BackgroundRequestDetail::handOver;
    auto exchange = std::make_shared<Exchange>();
    {
        const std::lock_guard<std::mutex> locked(handOver);
        exchange->request = std::move(request);
    }
    QFuture<void> future = QtConcurrent::run(BackgroundRequestPool(), [path, exchange]() noexcept {
        std::unique_ptr<Request> owned;
        {
            const std::lock_guard<std::mutex> locked(handOver);
            owned = std::move(exchange->request);
        }
        TBackgroundAnswer<Answer> outcome;
        try {
            outcome.answer = SendAndRead<Answer>(path, *owned);
        } catch (const ETerminalError &e) {
            outcome.error = e.text();
        } catch (const std::exception &e) {
            outcome.error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            outcome.error = QStringLiteral("Errore sconosciuto");
        }
        owned.reset();
        const std::lock_guard<std::mutex> locked(handOver);
        exchange->outcome = std::move(outcome);
    });
    // The watcher lives in context's thread and dies with it; the future signals it through
    // Qt's own locked queue, never through a pointer the task holds.
    auto *watcher = new QFutureWatcher<void>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, exchange, deliver = std::move(deliver)] {
                         watcher->deleteLater();
                         TBackgroundAnswer<Answer> outcome;
                         {
                             const std::lock_guard<std::mutex> locked(BackgroundRequestDetail::handOver);
                             outcome = std::move(exchange->outcome);
                         }
                         deliver(std::move(outcome));
                     });
    watcher->setFuture(future);
    return future;
}

// The same, to an endpoint of the request's class.
template <class Answer, class Request>
QFuture<void> PostInBackground(const TEndpoint<Request> &endpoint, std::unique_ptr<Request> request, QObject *context,
                               std::function<void(TBackgroundAnswer<Answer>)> deliver)
{
    return PostInBackground<Answer>(endpoint.path(), std::move(request), context, std::move(deliver));
}
