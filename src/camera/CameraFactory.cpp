/*
 * Picks the camera a scanner screen gets: a factory installed with SetCameraFactory comes first,
 * then the demo camera if the environment asks for it, then the terminal's own. The demo camera is
 * a fake source playing barcode frames generated here.
 */
#include "CameraFactory.h"

#include "BarcodeImage.h"
#include "FakeCameraSource.h"
#include "QtCameraSource.h"

#include <QMediaDevices>

#include <chrono>

namespace {

std::unique_ptr<ICameraSource> terminalCamera()
{
    if (qEnvironmentVariable("WMS_DEMO_CAMERA") == QLatin1String("1"))
        return CreateDemoCamera(DemoCameraCodes());
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty())
        return nullptr;
    // The default input when no camera faces back, otherwise the first back-facing one.
    QCameraDevice chosen = QMediaDevices::defaultVideoInput();
    for (const QCameraDevice &device : cameras)
        if (device.position() == QCameraDevice::BackFace) {
            chosen = device;
            break;
        }
    return std::make_unique<TQtCameraSource>(chosen);
}

TCameraFactory &currentFactory()
{
    // Empty until SetCameraFactory fills it.
    static TCameraFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<ICameraSource> CreateCameraSource()
{
    return currentFactory() ? currentFactory()() : terminalCamera();
}

TCameraFactory SetCameraFactory(TCameraFactory factory)
{
    return std::exchange(currentFactory(), std::move(factory));
}

QStringList DemoCameraCodes()
{
    return {QStringLiteral("CAM100001"), QStringLiteral("CAM100002"), QStringLiteral("CAM1000003"),
            QStringLiteral("BAD12345"), QStringLiteral("CAM100004"), QStringLiteral("CAM100009")};
}

std::unique_ptr<ICameraSource> CreateDemoCamera(const QStringList &codes)
{
    using namespace std::chrono_literals;
    QList<QImage> frames;
    for (const QString &code : codes) {
        // Some as QR codes: the operator switches the focus layout to read them.
        const bool qr = code.endsWith(u'3');
        const QImage frame = MakeBarcodeFrame(code, qr);
        // At 100 ms a frame, 20 copies keep each code in view for 2 seconds. The 10 grey frames
        // after the last code give one second with nothing to read before the loop restarts.
        for (int i = 0; i < 20; ++i)
            frames.append(frame);
    }
    QImage empty(1280, 720, QImage::Format_RGB32);
    empty.fill(Qt::darkGray);
    for (int i = 0; i < 10; ++i)
        frames.append(empty);
    return std::make_unique<TFakeCameraSource>(std::move(frames), 100ms);
}
