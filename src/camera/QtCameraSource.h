#pragma once

#include "CameraSource.h"

#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QVideoFrame>

#include <mutex>

class QCamera;
class QVideoSink;

// The terminal's own camera through Qt Multimedia: continuous focus where the camera has it and
// a medium resolution (the one nearest 1280x720). Frames come from the camera's thread; only
// the newest waits for this object's thread, so a busy screen never builds a backlog.
class TQtCameraSource final : public ICameraSource
{
    Q_OBJECT

public:
    explicit TQtCameraSource(const QCameraDevice &device, QObject *parent = nullptr);
    ~TQtCameraSource() override;

    void start() override;
    void stop() override;
    bool isActive() const override;
    bool hasTorch() const override;
    void setTorch(bool on) override;

private:
    void frameArrived(const QVideoFrame &frame);
    void deliver();

    QCamera *FCamera;
    QVideoSink *FSink;
    QMediaCaptureSession FSession;
    std::mutex FLock;
    QVideoFrame FNewest;     // under FLock
    bool FPosted = false;    // under FLock
};
