#include "FrameDecoder.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

TFrameDecoder::TFrameDecoder(QObject *parent, std::chrono::milliseconds interval)
    : QObject(parent), FInterval(interval), FWait(new QTimer(this)),
      FWatcher(new QFutureWatcher<std::optional<TDecodedBarcode>>(this))
{
    FWait->setSingleShot(true);
    connect(FWait, &QTimer::timeout, this, &TFrameDecoder::startWhenDue);
    connect(FWatcher, &QFutureWatcherBase::finished, this, &TFrameDecoder::finished);
    FLastScan.start();
}

TFrameDecoder::~TFrameDecoder()
{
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
    if (FPending.isNull() || FDecoding)
        return;
    const auto elapsed = std::chrono::milliseconds(FLastScan.elapsed());
    if (elapsed < FInterval) {
        if (!FWait->isActive())
            FWait->start(FInterval - elapsed);
        return;
    }
    // The task gets its own copy of the focus area, cut here with the layout of the moment: no
    // pixel is shared with this thread.
    QImage focus = FocusBitmap(FPending, FLayout);
    FPending = QImage();
    FDecoding = true;
    FWatcher->setFuture(QtConcurrent::run([focus = std::move(focus)]() noexcept { return DecodeBitmap(focus); }));
}

void TFrameDecoder::finished()
{
    FDecoding = false;
    FLastScan.restart();
    const std::optional<TDecodedBarcode> code = FWatcher->future().result();
    if (code)
        emit decoded(*code);
    startWhenDue();
}
