/*
 * Plays a list of frames on a timer the source owns, one per interval, going back to the first
 * after the last. A reason set with failWith blocks every start and is reported through a queued
 * call, as a real camera's failure would be.
 */
#include "FakeCameraSource.h"

#include <QTimer>

TFakeCameraSource::TFakeCameraSource(QList<QImage> frames, std::chrono::milliseconds interval, QObject *parent)
    : ICameraSource(parent), FFrames(std::move(frames)), FTimer(new QTimer(this))
{
    FTimer->setInterval(interval);
    connect(FTimer, &QTimer::timeout, this, &TFakeCameraSource::playNext);
}

void TFakeCameraSource::start()
{
    if (!FFailure.isEmpty()) {
        reportFailure();
        return;
    }
    FActive = true;
    // Without frames the camera runs but shows only what feed hands it.
    if (!FFrames.isEmpty())
        FTimer->start();
}

void TFakeCameraSource::stop()
{
    FActive = false;
    FTorch = false;
    FTimer->stop();
}

void TFakeCameraSource::feed(const QImage &frame)
{
    if (FActive)
        emit frameReady(frame);
}

void TFakeCameraSource::setFrames(QList<QImage> frames)
{
    FFrames = std::move(frames);
    FNext = 0;
    if (FActive && !FFrames.isEmpty())
        FTimer->start();
}

void TFakeCameraSource::failWith(const QString &reason)
{
    FFailure = reason;
    if (FActive && !FFailure.isEmpty()) {
        stop();
        reportFailure();
    }
}

void TFakeCameraSource::reportFailure()
{
    // Queued, so failed arrives after start or failWith has returned. The reason is captured by
    // value, so a later failWith does not change it.
    QMetaObject::invokeMethod(this, [this, reason = FFailure] { emit failed(reason); }, Qt::QueuedConnection);
}

void TFakeCameraSource::playNext()
{
    if (FFrames.isEmpty())
        return;
    // With 3 frames, FNext 3 becomes 0 and the first frame plays again.
    FNext %= FFrames.size();
    emit frameReady(FFrames.at(FNext++));
}
