/*
 * Shows one taken picture in its own modal window, titled with a name built from the time
 * SetBarcode is called and the barcode. AssignPicture keeps its own copy of the image, and
 * showPicture scales it to the label again after each resize. The delete and scan buttons go
 * through end, which records the result before closing. closeEvent hides the window and emits
 * ended with the recorded result or ResultRetry, only while the screen is still visible.
 */
#include "TFormPicture.h"

#include "ElidedLabel.h"
#include "Guard.h"
#include "HandHeld.h"
#include "IconButton.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// The stamp is 17 digits: four for the year, two each for month, day, hour, minute and second,
// three for milliseconds; with code ABC the name is the stamp, "_" and ABC.
QString PictureName(const QDateTime &when, const QString &barcode)
{
    const QString stamp = when.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    return barcode.isEmpty() ? stamp : stamp + u'_' + barcode;
}

TFormPicture::TFormPicture(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FormPicture"));
    setWindowTitle(QStringLiteral("Picture"));
    setWindowModality(Qt::ApplicationModal);
    resize(HandHeld::CameraWindow);
    auto *main = new QVBoxLayout(this);
    LabelTitle = new ElidedLabel(QString(), this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setAlignment(Qt::AlignCenter);
    main->addWidget(LabelTitle);
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("RectangleBackground"));
    auto *middle = new QVBoxLayout(background);
    ImagePreview = new QLabel(background);
    ImagePreview->setObjectName(QStringLiteral("ImagePreview"));
    ImagePreview->setAlignment(Qt::AlignCenter);
    // The picture scales into the room left to it (showPicture), never sizes the screen.
    ImagePreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    middle->addWidget(ImagePreview, 1);
    LayoutProcess = new QWidget(background);
    LayoutProcess->setObjectName(QStringLiteral("LayoutProcess"));
    auto *busy = new QProgressBar(LayoutProcess);
    // A range of 0 to 0 turns the bar into a busy indicator with no known end.
    busy->setRange(0, 0);
    (new QHBoxLayout(LayoutProcess))->addWidget(busy);
    LayoutProcess->hide();
    middle->addWidget(LayoutProcess);
    main->addWidget(background, 1);
    auto *footer = new QHBoxLayout;
    ButtonBack = IconButton(this, "ButtonBack", QStyle::SP_TrashIcon);
    ButtonShutter = IconButton(this, "ButtonShutter", QStyle::SP_ArrowUp);
    ButtonScan = IconButton(this, "ButtonScan", QStyle::SP_FileDialogContentsView);
    footer->addWidget(ButtonBack);
    footer->addStretch();
    footer->addWidget(ButtonShutter);
    footer->addStretch();
    footer->addWidget(ButtonScan);
    main->addLayout(footer);

    // Delete ends with ResultRetry, which TFormCamera answers by restarting its camera.
    ConnectClick(ButtonBack, this, [this] { end(ResultRetry); });
    // Pictures are not sent anywhere yet: the host has no request for them.
    ConnectClick(ButtonShutter, this, [] {});
    ConnectClick(ButtonScan, this, [this] { end(ResultClose); });
}

void TFormPicture::AssignPicture(const QImage &picture)
{
    // copy() gives the screen image data of its own, apart from the caller's frame.
    FPicture = picture.copy();
    showPicture();
}

// The pixmap is always rebuilt from the full FPicture, not from the last scaled one, so growing
// the label never enlarges an already shrunk image.
void TFormPicture::showPicture()
{
    // A shutter pressed before the first frame takes no picture.
    if (FPicture.isNull())
        ImagePreview->clear();
    else
        ImagePreview->setPixmap(QPixmap::fromImage(FPicture).scaled(ImagePreview->size(), Qt::KeepAspectRatio));
}

void TFormPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Each resize rescales the picture to the label's new size.
    showPicture();
}

void TFormPicture::SetBarcode(const QString &barcode)
{
    FBarcode = barcode;
    // The name is taken from the time now, so each call to SetBarcode gives a new name.
    FNomeImmagine = PictureName(QDateTime::currentDateTime(), barcode);
    LabelTitle->setText(FNomeImmagine);
}

void TFormPicture::end(int result)
{
    // The result is recorded before close because closeEvent reads it and then resets it.
    FResult = result;
    close();
}

void TFormPicture::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The photo screen waits for the end with its camera stopped, so every close ends the
    // screen, not only its buttons; a screen already hidden has ended before.
    if (!isVisible())
        return;
    // Hiding first makes any later close find the screen invisible and return, so ended is emitted
    // once per showing; FResult returns to ResultRetry for the next close.
    hide();
    emit ended(std::exchange(FResult, ResultRetry));
}
