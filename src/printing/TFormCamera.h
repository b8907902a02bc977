#pragma once

#include "TFormPicture.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class ICameraSource;
class QLabel;
class QSequentialAnimationGroup;
class QToolButton;

// Takes a photo for a code: the live camera image and a shutter. The shutter keeps the last
// frame, flashes, and shows it in a picture screen; from there the operator takes it again or
// goes back to the scanner (this screen closes too). A camera that cannot run is explained, and
// once the operator has read why, the screen closes.
class TFormCamera final : public QWidget
{
    Q_OBJECT

public:
    TFormCamera(QWidget *owner, std::unique_ptr<ICameraSource> camera);
    ~TFormCamera() override;

    void SetBarcode(const QString &barcode);
    QString Barcode() const { return FBarcode; }
    bool CameraRunning() const { return FCameraRunning; }
    TFormPicture *FormPicture() const { return FFormPicture; }
    void ApplicationStateChanged(Qt::ApplicationState state);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void StartCamera();
    void StopCamera();
    void ShowFrame(const QImage &frame);
    void CameraFailed(const QString &reason);
    void ActionShutter();
    void ActionTorch();
    void ShutterFinished();
    void PictureEnded(int result);

    std::unique_ptr<ICameraSource> FCamera;
    QPointer<TFormPicture> FFormPicture;
    QString FBarcode;
    QImage FLastFrame;
    bool FCameraRunning = false;
    bool FResumeCamera = false;

    QToolButton *ButtonBack;
    QLabel *LabelTitle;
    QToolButton *ButtonTorch;
    QLabel *ImageCamera;
    QWidget *LayShutter;
    QToolButton *ButtonShutter;
    QSequentialAnimationGroup *FloatAnimationLayShutter;
};

// What the operator reads when a camera screen's camera fails: that it would not start, or that
// it stopped once it had shown frames, and the camera's reason when it gave one.
QString CameraFailureText(bool hadStarted, const QString &reason);
