#include "FrameConverter.h"

#include <utility>

TFrameConverter::TFrameConverter(QObject *parent) : QObject(parent)
{
    // Queued through a connection made here: what crosses to this thread is only Qt's own event.
    connect(this, &TFrameConverter::waiting, this, &TFrameConverter::deliver, Qt::QueuedConnection);
    FThread = std::thread([this] { convertAll(); });
}

TFrameConverter::~TFrameConverter()
{
    TConversion waiting;
    {
        const std::lock_guard<std::mutex> locked(FLock);
        FQuit = true;
        waiting = std::exchange(FWaiting, nullptr);
    }
    FWake.notify_one();
    FThread.join();
    // A delivery already posted goes with this object.
}

// A frame given back to the camera may take the camera's own locks, and the camera offers
// frames holding them: frames are dropped only once FLock is released.
void TFrameConverter::offer(TConversion conversion)
{
    TConversion dropped;
    {
        const std::lock_guard<std::mutex> locked(FLock);
        if (!FRunning)
            return;
        dropped = std::exchange(FWaiting, std::move(conversion));
    }
    FWake.notify_one();
}

void TFrameConverter::start()
{
    const std::lock_guard<std::mutex> locked(FLock);
    FRunning = true;
}

void TFrameConverter::stop()
{
    TConversion waiting;
    {
        const std::lock_guard<std::mutex> locked(FLock);
        FRunning = false;
        ++FStops;
        waiting = std::exchange(FWaiting, nullptr);
        FConverted = QImage();
    }
}

void TFrameConverter::convertAll()
{
    std::unique_lock<std::mutex> locked(FLock);
    for (;;) {
        FWake.wait(locked, [this] { return FQuit || FWaiting; });
        if (FQuit)
            return;
        TConversion conversion = std::exchange(FWaiting, nullptr);
        const quint64 stops = FStops;
        locked.unlock();
        QImage image;
        try {
            image = conversion();
        } catch (...) {
            // A frame that cannot be converted is not shown; the next one may be.
        }
        conversion = nullptr;
        locked.lock();
        if (stops != FStops || image.isNull())
            continue;
        std::swap(FConverted, image);
        if (!std::exchange(FPosted, true))
            emit waiting(QPrivateSignal());
    }
}

void TFrameConverter::deliver()
{
    QImage image;
    {
        const std::lock_guard<std::mutex> locked(FLock);
        image = std::exchange(FConverted, QImage());
        FPosted = false;
    }
    if (!image.isNull())
        emit converted(image);
}
