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
class TCameraPreview;

// Takes a photo for a code: the live camera image and a shutter. The shutter keeps the last
// frame, flashes, and shows it in a picture screen; from there the operator takes it again or
// goes back to the scanner (this screen closes too). A camera that cannot run is explained, and
// once the operator has read why, the screen closes.
class TFormCamera final : public QWidget
{
    Q_OBJECT

public:
    TFormCamera(QWidget *owner, std::unique_ptr<ICameraSource> camera);

    void SetBarcode(const QString &barcode);
    QString Barcode() const { return FBarcode; }
    bool CameraRunning() const;
    TFormPicture *FormPicture() const { return FFormPicture; }
    void ApplicationStateChanged(Qt::ApplicationState state);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ActionShutter();
    void ShutterFinished();
    void PictureEnded(int result);

    TCameraPreview *FPreview;
    QPointer<TFormPicture> FFormPicture;
    QString FBarcode;
    QImage FLastFrame; // the last one shown since the camera started: the picture

    QToolButton *ButtonBack;
    QLabel *LabelTitle;
    QWidget *LayShutter;
    QToolButton *ButtonShutter;
    QSequentialAnimationGroup *FloatAnimationLayShutter;
};
