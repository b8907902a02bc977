/*
 * Builds the photo screen around a TCameraPreview: a header with back, title and the preview's
 * torch button, the live image with four white shutter bars over it, and a shutter button below.
 * Showing the screen starts the preview, and closing it tells the preview the screen closed. The
 * preview's starting and frameShown signals keep FLastFrame as the newest frame since the camera
 * started. The shutter stops the camera, fades the bars in and out, then hands FLastFrame and the
 * barcode to a TFormPicture, whose ended signal either closes this screen or restarts the camera.
 */
#include "TFormCamera.h"

#include "ElidedLabel.h"
#include "CameraSource.h"
#include "Guard.h"
#include "HandHeld.h"
#include "IconButton.h"
#include "ScreenRelease.h"
#include "TCameraPreview.h"
#include "TFormPicture.h"

#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFormCamera::TFormCamera(QWidget *owner, std::unique_ptr<ICameraSource> camera)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FormCamera"));
    setWindowTitle(QStringLiteral("Camera"));
    setWindowModality(Qt::ApplicationModal);
    resize(HandHeld::CameraWindow);
    // The shutter bars are drawn over the image: the image is made first.
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("RectangleBackground"));
    // The preview makes its image inside background and its torch button in this screen, so the
    // header below can place that button next to the title.
    FPreview = new TCameraPreview(this, background, std::move(camera));

    auto *main = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    ButtonBack = IconButton(this, "ButtonBack", QStyle::SP_ArrowBack);
    ButtonBack->setToolTip(QStringLiteral("Indietro"));
    LabelTitle = new ElidedLabel(QString(), this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setAlignment(Qt::AlignCenter);
    header->addWidget(ButtonBack);
    header->addWidget(LabelTitle, 1);
    header->addWidget(FPreview->torchButton());
    main->addLayout(header);

    // The image and LayShutter share cell 0,0 of one grid, so the bars lie over the image;
    // LayShutter is added later, so it is drawn on top, and it lets clicks through.
    auto *grid = new QGridLayout(background);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(FPreview->image(), 0, 0);
    LayShutter = new QWidget(background);
    LayShutter->setObjectName(QStringLiteral("LayShutter"));
    LayShutter->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *bars = new QGridLayout(LayShutter);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    // Makes one white bar; a zero width or height is left free for the grid to stretch. For
    // example, bar("RecShutterTop", 0, 10) is 10 pixels high and spans all three columns.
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
    // Column 1 and row 1 take all the spare room, so the bars stay 10 pixels wide at the edges and
    // the middle stays open over the image.
    bars->setColumnStretch(1, 1);
    bars->setRowStretch(1, 1);
    bars->addWidget(bar("RecShutterRight", 10, 0), 1, 2);
    bars->addWidget(bar("RecShutterBottom", 0, 10), 2, 0, 1, 3);
    grid->addWidget(LayShutter, 0, 0);
    // The bars start fully transparent and are seen only while the shutter animation runs.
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

    // Two 200 ms steps, 0 to 1 and then 1 to 0, make a 400 ms flash; the picture screen appears
    // only when the whole group has finished.
    FloatAnimationLayShutter = new QSequentialAnimationGroup(this);
    for (auto [from, to] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
        auto *step = new QPropertyAnimation(opacity, "opacity", FloatAnimationLayShutter);
        step->setDuration(200);
        step->setStartValue(from);
        step->setEndValue(to);
        FloatAnimationLayShutter->addAnimation(step);
    }
    connect(FloatAnimationLayShutter, &QAbstractAnimation::finished, this, GuardedSlot(this, &TFormCamera::ShutterFinished));
    // FLastFrame is emptied as each start begins, so a shutter pressed before any frame is shown
    // hands over a null picture, which TFormPicture shows as blank.
    connect(FPreview, &TCameraPreview::starting, this, GuardedSlot([this] { FLastFrame = QImage(); }));
    connect(FPreview, &TCameraPreview::frameShown, this, GuardedSlot([this](const QImage &frame) { FLastFrame = frame; }));
    ConnectClick(ButtonBack, this, [this] { close(); });
    ConnectClick(ButtonShutter, this, &TFormCamera::ActionShutter);
}

bool TFormCamera::CameraRunning() const
{
    return FPreview->running();
}

void TFormCamera::ApplicationStateChanged(Qt::ApplicationState state)
{
    FPreview->applicationStateChanged(state);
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
        // Only a show that the application asks for starts the camera; a spontaneous show from the
        // window system does not, and the application's return is left to ApplicationStateChanged.
        if (!event->spontaneous())
            FPreview->start();
    });
}

void TFormCamera::closeEvent(QCloseEvent *event)
{
    // screenClosed also keeps a later return of the application from restarting the camera; the
    // close itself is always accepted.
    Guarded([this] { FPreview->screenClosed(); });
    event->accept();
}

void TFormCamera::ActionShutter()
{
    // The last frame stays on screen: it is the picture.
    FPreview->stop();
    FloatAnimationLayShutter->start();
}

void TFormCamera::ShutterFinished()
{
    // The picture screen gets the frame kept at the shutter and this screen's barcode;
    // FFormPicture is a QPointer, so it reads null once that screen is deleted.
    ReplaceWindow(FFormPicture, [this] {
        auto *picture = new TFormPicture(this);
        picture->AssignPicture(FLastFrame);
        picture->SetBarcode(FBarcode);
        connect(picture, &TFormPicture::ended, this, GuardedSlot(this, &TFormCamera::PictureEnded));
        return picture;
    });
}

void TFormCamera::PictureEnded(int result)
{
    // ResultClose (the scan button) closes this screen too; any other result, delete or the
    // window's own close, restarts the camera, but only while this screen is still shown.
    if (result == TFormPicture::ResultClose)
        close();
    else if (isVisible())
        FPreview->start();
}
