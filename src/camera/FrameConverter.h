#pragma once

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Turns camera frames into images on a thread of its own: a 1280x720 frame takes a couple of
// milliseconds, which the screen's thread needs for the preview and the operator's touches. A
// frame is offered, from any thread, as the work that converts it. Only the newest frame waits,
// both for the conversion and, once converted, for this object's thread, so neither a slow
// conversion nor a busy screen builds a backlog. Images come back on this object's thread, only
// for frames offered between start and stop, and not at all once the object is gone.
class TFrameConverter final : public QObject
{
    Q_OBJECT

public:
    using TConversion = std::function<QImage()>;

    explicit TFrameConverter(QObject *parent = nullptr);
    // Waits for a conversion still running: it is short and never waits for this thread.
    ~TFrameConverter() override;

    // Any thread. Takes the place of the frame waiting, if any; dropped while stopped.
    void offer(TConversion conversion);
    // This object's thread. Stopping drops the frame waiting, the one being converted and the
    // image not yet delivered.
    void start();
    void stop();

signals:
    void converted(const QImage &image);
    // From the converter's thread: an image waits for this object's thread.
    void waiting(QPrivateSignal);

private:
    void convertAll();
    void deliver();

    std::mutex FLock;
    std::condition_variable FWake;
    TConversion FWaiting; // under FLock
    QImage FConverted;    // under FLock
    bool FRunning = false; // under FLock
    bool FPosted = false;  // under FLock
    bool FQuit = false;    // under FLock
    // Under FLock: one more at each stop, so that a conversion under way as the camera stopped
    // sees that its frame is stale.
    quint64 FStops = 0;
    // A plain thread: runs no event loop, and its end is a join the thread sanitizer can see.
    std::thread FThread;
};
