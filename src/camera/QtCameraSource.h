#pragma once

#include "CameraSource.h"

#include <QCameraDevice>
#include <QMediaCaptureSession>

#include <memory>

class QCamera;
class QVideoFrame;
class QVideoSink;
class TFrameConverter;

// The terminal's own camera through Qt Multimedia: continuous focus where the camera has it and
// a medium resolution (the one nearest 1280x720). Frames come from the camera's thread and are
// made images on the converter's (only the newest waits), so neither the camera's thread nor
// this object's does that work or builds a backlog.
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
    void reportFailure(const QString &reason);

    QCamera *FCamera;
    QVideoSink *FSink;
    QMediaCaptureSession FSession;
    // Gone, with the conversion it may be running, before the camera and its frames.
    std::unique_ptr<TFrameConverter> FConverter;
};
