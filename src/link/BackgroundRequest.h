#pragma once

#include "Json.h"
#include "RequestChannel.h"
#include "TerminalError.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <memory>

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

// Sends request to path with SendRequest and reads the answer with JsonToObject, both on a
// thread of the global thread pool, so that the calling (user-interface) thread never waits
// for the host. The task owns the request; nothing it raises leaves it. The outcome is handed
// to deliver on the thread context lives in, and only while context exists: a context deleted
// before the answer arrives takes the delivery with it (the task still runs to its end, bounded
// by the channel's time-outs, and touches nothing but its own data). deliver must not raise.
// The future tells whether the task is still running.
template <class Answer, class Request>
QFuture<TBackgroundAnswer<Answer>> PostInBackground(const QString &path, std::unique_ptr<Request> request,
                                                    QObject *context,
                                                    std::function<void(TBackgroundAnswer<Answer>)> deliver)
{
    std::shared_ptr<Request> owned(std::move(request));
    QFuture<TBackgroundAnswer<Answer>> future = QtConcurrent::run([path, owned]() noexcept {
        TBackgroundAnswer<Answer> outcome;
        try {
            QString text;
            SendRequest(path, *owned, text);
            outcome.answer = JsonToObject<Answer>(text);
        } catch (const ETerminalError &e) {
            outcome.error = e.text();
        } catch (const std::exception &e) {
            outcome.error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            outcome.error = QStringLiteral("Errore sconosciuto");
        }
        return outcome;
    });
    // The watcher lives in context's thread and dies with it; the future signals it through
    // Qt's own locked queue, never through a pointer the task holds.
    auto *watcher = new QFutureWatcher<TBackgroundAnswer<Answer>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, deliver = std::move(deliver)] {
        watcher->deleteLater();
        deliver(watcher->result());
    });
    watcher->setFuture(future);
    return future;
}
