/*
 * Decodes camera frames one at a time on a private one-thread pool, no sooner than the interval
 * after the last decode. offer keeps only the newest frame, and startWhenDue starts a decode when
 * one is due or arms a single-shot timer for the time left. The frame goes to the task and the
 * result comes back through an Exchange. Both sides hold that Exchange and touch it only under the
 * handOver lock. finished runs when the watcher reports the end: it takes the result, emits it and
 * tries the next frame.
 */
#include "FrameDecoder.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

namespace {
// One lock for every decoder in the process; constinit has it ready before any code runs.
constinit std::mutex handOver;
}

TFrameDecoder::TFrameDecoder(QObject *parent, std::chrono::milliseconds interval)
    : QObject(parent), FInterval(interval), FWait(new QTimer(this)),
      FWatcher(new QFutureWatcher<void>(this))
{
    FPool.setMaxThreadCount(1);
    FWait->setSingleShot(true);
    connect(FWait, &QTimer::timeout, this, &TFrameDecoder::startWhenDue);
    connect(FWatcher, &QFutureWatcherBase::finished, this, &TFrameDecoder::finished);
    FLastScan.start();
}

TFrameDecoder::~TFrameDecoder()
{
    // Disconnecting first keeps finished, which touches members, from running while the object is
    // torn down.
    FWatcher->disconnect(this);
    FWatcher->waitForFinished();
}

void TFrameDecoder::offer(const QImage &frame)
{
    FPending = frame;
    startWhenDue();
}

void TFrameDecoder::reset()
{
    FPending = QImage();
    FWait->stop();
    FLastScan.restart();
}

void TFrameDecoder::startWhenDue()
{
    // During a decode no timer is needed: finished calls back here when it ends.
    if (FPending.isNull() || FDecoding)
        return;
    const auto elapsed = std::chrono::milliseconds(FLastScan.elapsed());
    // With a 200 ms interval and 120 ms elapsed, the timer is armed for 80 ms; a timer already
    // running is left alone, so later offers do not push it back.
    if (elapsed < FInterval) {
        if (!FWait->isActive())
            FWait->start(FInterval - elapsed);
        return;
    }
    // The task gets its own copy of the focus area, cut here with the layout of the moment: no
    // pixel is shared with this thread.
    auto exchange = std::make_shared<Exchange>();
    {
        const std::lock_guard<std::mutex> locked(handOver);
        exchange->focus = FocusBitmap(FPending, FLayout);
    }
    FExchange = exchange;
    FPending = QImage();
    FDecoding = true;
    FWatcher->setFuture(QtConcurrent::run(&FPool, [exchange]() noexcept {
        QImage focus;
        {
            const std::lock_guard<std::mutex> locked(handOver);
            focus = std::move(exchange->focus);
        }
        std::optional<TDecodedBarcode> code = DecodeBitmap(focus);
        focus = QImage();
        const std::lock_guard<std::mutex> locked(handOver);
        exchange->code = std::move(code);
    }));
}

void TFrameDecoder::finished()
{
    FDecoding = false;
    FLastScan.restart();
    std::optional<TDecodedBarcode> code;
    if (FExchange) {
        const std::lock_guard<std::mutex> locked(handOver);
        code = std::move(FExchange->code);
    }
    FExchange.reset();
    if (code)
        emit decoded(*code);
    // A frame offered during the decode starts now, or once the timer fires.
    startWhenDue();
}
