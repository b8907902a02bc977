#include "QtCameraSource.h"

#include <QCamera>
#include <QVideoSink>

#include <cstdlib>

TQtCameraSource::TQtCameraSource(const QCameraDevice &device, QObject *parent)
    : ICameraSource(parent), FCamera(new QCamera(device, this)), FSink(new QVideoSink(this))
{
    QCameraFormat best;
    for (const QCameraFormat &format : device.videoFormats()) {
        const auto distance = [](const QCameraFormat &f) {
            return std::abs(f.resolution().width() - 1280) + std::abs(f.resolution().height() - 720);
        };
        if (best.isNull() || distance(format) < distance(best))
            best = format;
    }
    if (!best.isNull())
        FCamera->setCameraFormat(best);
    if (FCamera->isFocusModeSupported(QCamera::FocusModeAuto))
        FCamera->setFocusMode(QCamera::FocusModeAuto);
    FSession.setCamera(FCamera);
    FSession.setVideoSink(FSink);
    // Direct: runs on the camera's thread and only keeps the newest frame.
    connect(FSink, &QVideoSink::videoFrameChanged, this, &TQtCameraSource::frameArrived, Qt::DirectConnection);
}

TQtCameraSource::~TQtCameraSource()
{
    FSink->disconnect(this);
    FCamera->stop();
}

void TQtCameraSource::start()
{
    FCamera->start();
}

void TQtCameraSource::stop()
{
    setTorch(false);
    FCamera->stop();
    const std::lock_guard<std::mutex> locked(FLock);
    FNewest = QVideoFrame();
}

bool TQtCameraSource::isActive() const
{
    return FCamera->isActive();
}

bool TQtCameraSource::hasTorch() const
{
    return FCamera->isTorchModeSupported(QCamera::TorchOn);
}

void TQtCameraSource::setTorch(bool on)
{
    if (hasTorch())
        FCamera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

void TQtCameraSource::frameArrived(const QVideoFrame &frame)
{
    {
        const std::lock_guard<std::mutex> locked(FLock);
        FNewest = frame;
        if (FPosted)
            return;
        FPosted = true;
    }
    QMetaObject::invokeMethod(this, &TQtCameraSource::deliver, Qt::QueuedConnection);
}

void TQtCameraSource::deliver()
{
    QVideoFrame frame;
    {
        const std::lock_guard<std::mutex> locked(FLock);
        frame = std::move(FNewest);
        FNewest = QVideoFrame();
        FPosted = false;
    }
    if (frame.isValid() && FCamera->isActive())
        emit frameReady(frame.toImage());
}
