#include "TCameraPreview.h"

#include "CameraSource.h"
#include "FrameDecode.h"
#include "Guard.h"
#include "IconButton.h"
#include "TTermInfoForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

#include <utility>

QString CameraFailureText(bool hadStarted, const QString &reason)
{
    const QString what = hadStarted ? QStringLiteral("La fotocamera si è fermata")
                                    : QStringLiteral("Impossibile avviare la fotocamera");
    return reason.isEmpty() ? what : what + QStringLiteral(": ") + reason;
}

TCameraPreview::TCameraPreview(QWidget *screen, QWidget *imageParent, std::unique_ptr<ICameraSource> camera,
                               Shape shape)
    : QObject(screen), FScreen(screen), FCamera(std::move(camera)), FShape(shape),
      ButtonTorch(IconButton(screen, "ButtonTorch", QStyle::SP_DialogYesButton)), ImageCamera(new QLabel(imageParent))
{
    ButtonTorch->setCheckable(true);
    ImageCamera->setObjectName(QStringLiteral("ImageCamera"));
    ImageCamera->setScaledContents(true);
    // A frame scales into the screen, never sizes it: a camera's frame is larger than the screen.
    ImageCamera->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    if (FCamera) {
        FCamera->setParent(nullptr);
        connect(FCamera.get(), &ICameraSource::frameReady, this, GuardedSlot(this, &TCameraPreview::showFrame));
        connect(FCamera.get(), &ICameraSource::failed, this, GuardedSlot(this, &TCameraPreview::cameraFailed));
    }
    ConnectClick(ButtonTorch, this, &TCameraPreview::toggleTorch);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            GuardedSlot(this, &TCameraPreview::applicationStateChanged));
}

TCameraPreview::~TCameraPreview()
{
    if (FCamera && std::exchange(FRunning, false))
        FCamera->stop();
}

void TCameraPreview::start()
{
    ImageCamera->clear();
    FFrameShown = false;
    emit starting();
    if (!FCamera)
        return;
    FCamera->start();
    FRunning = true;
    ButtonTorch->setVisible(FCamera->hasTorch());
    emit started();
}

void TCameraPreview::stop()
{
    if (FCamera && FRunning) {
        FCamera->stop();
        ButtonTorch->setChecked(false);
    }
    FRunning = false;
    emit stopped();
}

void TCameraPreview::screenClosed()
{
    stop();
    FResume = false;
}

void TCameraPreview::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        if (FResume && FScreen->isVisible())
            start();
        FResume = false;
    } else if (FRunning) {
        FResume = true;
        stop();
    }
}

void TCameraPreview::showFrame(const QImage &frame)
{
    if (!FRunning)
        return;
    ImageCamera->setPixmap(QPixmap::fromImage(FShape == Shape::Square ? SquareBitmap(frame) : frame));
    FFrameShown = true;
    emit frameShown(frame);
}

void TCameraPreview::cameraFailed(const QString &reason)
{
    // A failure of a camera already stopped (the shutter, the photo screen over the scanner,
    // the screen closing) changes nothing.
    if (!FRunning)
        return;
    const bool hadStarted = FFrameShown;
    stop();
    // Nothing to do here without the camera: back to where the operator came from (the scanner
    // closes only once the codes it listed are printed, and says so while they are not).
    ShowInfoMessage(FScreen, CameraFailureText(hadStarted, reason), [screen = FScreen] { screen->close(); });
}

void TCameraPreview::toggleTorch()
{
    if (FCamera && FRunning && FCamera->hasTorch())
        FCamera->setTorch(ButtonTorch->isChecked());
    else
        ButtonTorch->setChecked(false);
}
