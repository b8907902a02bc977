/*
 * Keeps the process's single exchange observer behind a mutex and lets each ExchangeReport hand
 * its finished exchange to it. SetExchangeObserver wraps the function in a shared pointer. report
 * copies that pointer out under the lock, then fills a TExchange and calls the observer outside
 * the lock, so a slow observer never holds up another thread setting a new one.
 */
#include "Exchange.h"

#include "Session.h"


#include <memory>
#include <mutex>

namespace {

std::mutex observerLock;
// Copied out under the lock: an observer replaced while a request reports stays alive for it.
std::shared_ptr<const ExchangeObserver> currentObserver;

std::shared_ptr<const ExchangeObserver> observer()
{
    const std::lock_guard locked(observerLock);
    return currentObserver;
}

} // namespace

void SetExchangeObserver(ExchangeObserver observer)
{
    auto kept = observer ? std::make_shared<const ExchangeObserver>(std::move(observer)) : nullptr;
    const std::lock_guard locked(observerLock);
    currentObserver = std::move(kept);
}

ExchangeReport::ExchangeReport(const QString &path, const QByteArray &request)
    : FPath(path), FRequest(request), FStartedMs(QDateTime::currentMSecsSinceEpoch()),
      FStart(std::chrono::steady_clock::now())
{
}

void ExchangeReport::report(const QString &failure)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FStart);
    const std::shared_ptr<const ExchangeObserver> notify = observer();
    if (!notify)
        return;
    TExchange exchange;
    // The wall-clock start kept at construction, given back as UTC; elapsed comes from the steady
    // clock, so a change of the system clock does not distort it.
    exchange.started = QDateTime::fromMSecsSinceEpoch(FStartedMs, Qt::UTC);
    if (const std::shared_ptr<const TSessione> session = CurrentSession())
        exchange.operatorName = session->FUtente;
    exchange.path = FPath;
    exchange.httpStatus = FHttpStatus;
    exchange.elapsed = elapsed;
    exchange.request = FRequest;
    exchange.answer = FAnswer;
    exchange.failure = failure;
    (*notify)(exchange);
}
