/*
 * Exposes a Qt Multimedia camera as an ICameraSource. The constructor picks the device format
 * nearest 1280x720, turns on autofocus where it is supported, and wires the camera, sink and
 * converter into one capture session. Frames arrive from the sink on the camera's thread and go to
 * the converter as deferred conversions. Converted images leave as frameReady only while the
 * camera is active. Camera errors and a missing device reach listeners as failed, always through a
 * queued call.
 */
#include "QtCameraSource.h"

#include "FrameConverter.h"

#include <QCamera>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstdlib>

TQtCameraSource::TQtCameraSource(const QCameraDevice &device, QObject *parent)
    : ICameraSource(parent), FCamera(new QCamera(device, this)), FSink(new QVideoSink(this)),
      FConverter(std::make_unique<TFrameConverter>())
{
    QCameraFormat best;
    for (const QCameraFormat &format : device.videoFormats()) {
        // Sum of the width and height gaps: 1920x1080 scores 640 + 360 = 1000 and 1280x960 scores
        // 240. The lower score wins, and on a tie the earlier format stays.
        const auto distance = [](const QCameraFormat &f) {
            return std::abs(f.resolution().width() - 1280) + std::abs(f.resolution().height() - 720);
        };
        if (best.isNull() || distance(format) < distance(best))
            best = format;
    }
    // With no formats listed, the camera keeps its own default.
    if (!best.isNull())
        FCamera->setCameraFormat(best);
    if (FCamera->isFocusModeSupported(QCamera::FocusModeAuto))
        FCamera->setFocusMode(QCamera::FocusModeAuto);
    FSession.setCamera(FCamera);
    FSession.setVideoSink(FSink);
    // Direct: runs on the camera's thread and only hands the frame on.
    connect(FSink, &QVideoSink::videoFrameChanged, this, &TQtCameraSource::frameArrived, Qt::DirectConnection);
    connect(FConverter.get(), &TFrameConverter::converted, this, [this](const QImage &image) {
        // Drops an image finished after stop, or one that arrives while the camera is not active.
        if (FCamera->isActive())
            emit frameReady(image);
    });
    connect(FCamera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
        if (error != QCamera::NoError)
            reportFailure(text);
    });
}

TQtCameraSource::~TQtCameraSource()
{
    // Cut first, so no frame reaches frameArrived while the camera stops.
    FSink->disconnect(this);
    FCamera->stop();
}

void TQtCameraSource::start()
{
    // Made for no device: the terminal had no camera to offer.
    if (FCamera->cameraDevice().isNull()) {
        reportFailure(QStringLiteral("nessuna fotocamera su questo terminale"));
        return;
    }
    FConverter->start();
    FCamera->start();
}

void TQtCameraSource::stop()
{
    // The torch goes off with the camera, so it is not left lit.
    setTorch(false);
    // First: a frame the camera delivers as it stops is not shown.
    FConverter->stop();
    FCamera->stop();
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
    if (frame.isValid())
        FConverter->offer([frame] { return frame.toImage(); });
}

void TQtCameraSource::reportFailure(const QString &reason)
{
    // The camera may report its error from inside start().
    QMetaObject::invokeMethod(this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
}
