#include "TFormCamera.h"

#include "CameraSource.h"
#include "Guard.h"
#include "HandHeld.h"
#include "IconButton.h"
#include "TFormPicture.h"
#include "TTermInfoForm.h"

#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

QString CameraFailureText(bool hadStarted, const QString &reason)
{
    const QString what = hadStarted ? QStringLiteral("La fotocamera si è fermata")
                                    : QStringLiteral("Impossibile avviare la fotocamera");
    return reason.isEmpty() ? what : what + QStringLiteral(": ") + reason;
}

TFormCamera::TFormCamera(QWidget *owner, std::unique_ptr<ICameraSource> camera)
    : QWidget(owner, Qt::Window), FCamera(std::move(camera))
{
    setObjectName(QStringLiteral("FormCamera"));
    setWindowTitle(QStringLiteral("Camera"));
    setWindowModality(Qt::ApplicationModal);
    resize(HandHeld::CameraWindow);
    auto *main = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    ButtonBack = IconButton(this, "ButtonBack", QStyle::SP_ArrowBack);
    ButtonBack->setToolTip(QStringLiteral("Indietro"));
    LabelTitle = new QLabel(this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setAlignment(Qt::AlignCenter);
    ButtonTorch = IconButton(this, "ButtonTorch", QStyle::SP_DialogYesButton);
    ButtonTorch->setCheckable(true);
    header->addWidget(ButtonBack);
    header->addWidget(LabelTitle, 1);
    header->addWidget(ButtonTorch);
    main->addLayout(header);

    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("RectangleBackground"));
    auto *grid = new QGridLayout(background);
    grid->setContentsMargins(0, 0, 0, 0);
    ImageCamera = new QLabel(background);
    ImageCamera->setObjectName(QStringLiteral("ImageCamera"));
    ImageCamera->setScaledContents(true);
    grid->addWidget(ImageCamera, 0, 0);
    LayShutter = new QWidget(background);
    LayShutter->setObjectName(QStringLiteral("LayShutter"));
    LayShutter->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *bars = new QGridLayout(LayShutter);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    auto bar = [this](const char *name, int w, int h) {
        auto *r = new QWidget(LayShutter);
        r->setObjectName(QLatin1String(name));
        r->setStyleSheet(QStringLiteral("background-color: white;"));
        if (w)
            r->setFixedWidth(w);
        if (h)
            r->setFixedHeight(h);
        return r;
    };
    bars->addWidget(bar("RecShutterTop", 0, 10), 0, 0, 1, 3);
    bars->addWidget(bar("RecShutterLeft", 10, 0), 1, 0);
    bars->setColumnStretch(1, 1);
    bars->setRowStretch(1, 1);
    bars->addWidget(bar("RecShutterRight", 10, 0), 1, 2);
    bars->addWidget(bar("RecShutterBottom", 0, 10), 2, 0, 1, 3);
    grid->addWidget(LayShutter, 0, 0);
    auto *opacity = new QGraphicsOpacityEffect(LayShutter);
    opacity->setOpacity(0);
    LayShutter->setGraphicsEffect(opacity);
    main->addWidget(background, 1);

    auto *footer = new QHBoxLayout;
    ButtonShutter = IconButton(this, "ButtonShutter", QStyle::SP_DialogApplyButton);
    footer->addStretch();
    footer->addWidget(ButtonShutter);
    footer->addStretch();
    main->addLayout(footer);

    FloatAnimationLayShutter = new QSequentialAnimationGroup(this);
    for (auto [from, to] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
        auto *step = new QPropertyAnimation(opacity, "opacity", FloatAnimationLayShutter);
        step->setDuration(200);
        step->setStartValue(from);
        step->setEndValue(to);
        FloatAnimationLayShutter->addAnimation(step);
    }
    connect(FloatAnimationLayShutter, &QAbstractAnimation::finished, this, GuardedSlot(this, &TFormCamera::ShutterFinished));
    if (FCamera) {
        FCamera->setParent(nullptr);
        connect(FCamera.get(), &ICameraSource::frameReady, this, GuardedSlot(this, &TFormCamera::ShowFrame));
        connect(FCamera.get(), &ICameraSource::failed, this, GuardedSlot(this, &TFormCamera::CameraFailed));
    }
    ConnectClick(ButtonBack, this, [this] { close(); });
    ConnectClick(ButtonTorch, this, &TFormCamera::ActionTorch);
    ConnectClick(ButtonShutter, this, &TFormCamera::ActionShutter);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, GuardedSlot(this, &TFormCamera::ApplicationStateChanged));
}

TFormCamera::~TFormCamera()
{
    StopCamera();
}

void TFormCamera::SetBarcode(const QString &barcode)
{
    FBarcode = barcode;
    LabelTitle->setText(barcode);
}

void TFormCamera::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Guarded([this, event] {
        if (!event->spontaneous())
            StartCamera();
    });
}

void TFormCamera::closeEvent(QCloseEvent *event)
{
    Guarded([this] {
        StopCamera();
        FResumeCamera = false;
    });
    event->accept();
}

void TFormCamera::StartCamera()
{
    ImageCamera->clear();
    FLastFrame = QImage();
    if (!FCamera)
        return;
    FCamera->start();
    FCameraRunning = true;
    ButtonTorch->setVisible(FCamera->hasTorch());
}

void TFormCamera::StopCamera()
{
    if (FCamera && FCameraRunning) {
        FCamera->stop();
        ButtonTorch->setChecked(false);
    }
    FCameraRunning = false;
}

void TFormCamera::ApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        if (FResumeCamera && isVisible())
            StartCamera();
        FResumeCamera = false;
    } else if (FCameraRunning) {
        FResumeCamera = true;
        StopCamera();
    }
}

void TFormCamera::ShowFrame(const QImage &frame)
{
    if (!FCameraRunning)
        return;
    FLastFrame = frame;
    ImageCamera->setPixmap(QPixmap::fromImage(frame));
}

void TFormCamera::CameraFailed(const QString &reason)
{
    // A failure of a camera already stopped (the shutter, the screen closing) changes nothing.
    if (!FCameraRunning)
        return;
    const bool hadStarted = !FLastFrame.isNull();
    StopCamera();
    // Nothing to do here without the camera: back to where the operator came from.
    ShowInfoMessage(this, CameraFailureText(hadStarted, reason), [this] { close(); });
}

void TFormCamera::ActionTorch()
{
    if (FCamera && FCameraRunning && FCamera->hasTorch())
        FCamera->setTorch(ButtonTorch->isChecked());
    else
        ButtonTorch->setChecked(false);
}

void TFormCamera::ActionShutter()
{
    // The last frame stays on screen: it is the picture.
    StopCamera();
    FloatAnimationLayShutter->start();
}

void TFormCamera::ShutterFinished()
{
    delete FFormPicture.data();
    FFormPicture = new TFormPicture(this);
    FFormPicture->AssignPicture(FLastFrame);
    FFormPicture->SetBarcode(FBarcode);
    connect(FFormPicture, &TFormPicture::ended, this, GuardedSlot(this, &TFormCamera::PictureEnded));
    FFormPicture->show();
}

void TFormCamera::PictureEnded(int result)
{
    if (result == TFormPicture::ResultClose)
        close();
    else if (isVisible())
        StartCamera();
}
