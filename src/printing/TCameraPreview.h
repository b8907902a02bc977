#pragma once

#include <QImage>
#include <QObject>

#include <memory>

class ICameraSource;
class QLabel;
class QToolButton;
class QWidget;

// The live camera of a camera screen, the scanner's and the photo screen's alike: it starts and
// stops the camera, shows its frames (ImageCamera), works the torch (ButtonTorch: there only for
// a camera with one, off whenever the camera stops), stops while the application is away and
// comes back with it, and when the camera cannot run tells the operator why and closes the
// screen once read. The screen places the two controls and adds what it does with the frames.
class TCameraPreview final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCameraPreview)

public:
    // How a frame is shown: as the camera took it, or its square (the scanner's preview).
    enum class Shape { Whole, Square };

    // ImageCamera is made in imageParent, ButtonTorch in screen (for its header).
    TCameraPreview(QWidget *screen, QWidget *imageParent, std::unique_ptr<ICameraSource> camera,
                   Shape shape = Shape::Whole);
    // Only stops the camera: the screen's controls may be gone already.
    ~TCameraPreview() override;

    QToolButton *torchButton() const { return ButtonTorch; }
    QLabel *image() const { return ImageCamera; }
    bool running() const { return FRunning; }

    // From a blank image.
    void start();
    // The last frame stays on screen.
    void stop();
    // The screen closed: the camera stops, and the application coming back does not restart it.
    void screenClosed();
    // The camera restarts only when it was running as the application went away, and only on
    // a screen still shown.
    void applicationStateChanged(Qt::ApplicationState state);

signals:
    // start() has begun: the image is blank, the camera not started yet (there may be none).
    void starting();
    void started();
    // Each stop(), whether the camera was running or not.
    void stopped();
    // A frame of the running camera is on screen.
    void frameShown(const QImage &frame);

private:
    void showFrame(const QImage &frame);
    void cameraFailed(const QString &reason);
    void toggleTorch();

    QWidget *FScreen;
    std::unique_ptr<ICameraSource> FCamera;
    const Shape FShape;
    bool FRunning = false;
    bool FFrameShown = false; // since the camera last started
    bool FResume = false;
    QToolButton *ButtonTorch;
    QLabel *ImageCamera;
};

// What the operator reads when a camera screen's camera fails: that it would not start, or that
// it stopped once it had shown frames, and the camera's reason when it gave one.
QString CameraFailureText(bool hadStarted, const QString &reason);
