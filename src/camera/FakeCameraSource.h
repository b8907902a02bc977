#pragma once

#include "CameraSource.h"

#include <QList>

#include <chrono>

class QTimer;

// A camera that plays a fixed list of frames in a loop while it runs (one every interval), or
// shows the frames a caller hands it: tests, the demo mode and terminals without a camera. It
// can also fail as a real camera does.
class TFakeCameraSource final : public ICameraSource
{
    Q_OBJECT

public:
    explicit TFakeCameraSource(QList<QImage> frames = {},
                               std::chrono::milliseconds interval = std::chrono::milliseconds(100),
                               QObject *parent = nullptr);

    void start() override;
    void stop() override;
    bool isActive() const override { return FActive; }
    bool hasTorch() const override { return true; }
    void setTorch(bool on) override { FTorch = on; }
    bool torch() const { return FTorch; }

    // Shows frame now, as a real camera would deliver it; a stopped camera shows nothing.
    void feed(const QImage &frame);
    // Frames to play from now on, from the first.
    void setFrames(QList<QImage> frames);
    // From now on the camera cannot run, for reason: a running camera stops and reports it, and
    // so does every later start. An empty reason mends the camera.
    void failWith(const QString &reason);

private:
    void playNext();
    void reportFailure();

    QList<QImage> FFrames;
    qsizetype FNext = 0;
    QTimer *FTimer;
    QString FFailure;
    bool FActive = false;
    bool FTorch = false;
};
