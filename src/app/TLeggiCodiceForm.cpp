/*
 * Shows a square camera preview and hands each frame it shows to a decoder set to the QR focus
 * area; the decoder is reset whenever the preview starts. Decoded codes and codes typed by the
 * wedge scanner both go through CodiceLetto, which lets only the first one through. The preview
 * starts when the screen is opened and is told when it closes.
 */
#include "TLeggiCodiceForm.h"

#include "BackKey.h"
#include "CameraSource.h"
#include "FrameDecoder.h"
#include "Guard.h"
#include "HandHeld.h"
#include "ScreenLayout.h"
#include "TCameraPreview.h"
#include "TypedCode.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

TLeggiCodiceForm::TLeggiCodiceForm(QWidget *owner, std::unique_ptr<ICameraSource> camera, TCodiceLetto onCode)
    : QWidget(owner, Qt::Window), FDecoder(new TFrameDecoder(this)), FOnCode(std::move(onCode))
{
    setObjectName(QStringLiteral("LeggiCodiceForm"));
    // The opener stays unusable while this screen is open.
    setWindowModality(Qt::WindowModal);
    ScreenLayout screen = ScreenLayout::shellScreen(this, QStringLiteral("Leggi codice"));
    screen.textLabel("LabelInquadra", QStringLiteral("Inquadrare il codice QR di configurazione"));
    FPreview = new TCameraPreview(this, this, std::move(camera), TCameraPreview::Shape::Square);
    // Square, as the camera scanner shows its preview: the QR code is not stretched.
    FPreview->image()->setFixedSize(HandHeld::CodePreview);
    FPreview->image()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    screen.addRow(FPreview->image(), 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout;
    QPushButton *annulla = screen.touchButton("ButtonAnnulla", QStringLiteral("Annulla"));
    row->addWidget(annulla, 1);
    row->addWidget(FPreview->torchButton());
    screen.addRow(row);
    screen.addStretch();
    annulla->setFocusPolicy(Qt::NoFocus); // the wedge scanner's keys go to the screen
    ConnectClick(annulla, this, [this] { close(); });
    OnBackKey(this, [this] { close(); });
    OnTypedCode(this, [this](const QString &code) { CodiceLetto(code); });

    FDecoder->setLayout(TFocusLayout::QrCode);
    connect(FPreview, &TCameraPreview::frameShown, FDecoder, GuardedSlot(FDecoder, &TFrameDecoder::offer));
    // Each start of the preview resets the decoder.
    connect(FPreview, &TCameraPreview::starting, FDecoder, [this] { FDecoder->reset(); });
    connect(FDecoder, &TFrameDecoder::decoded, this,
            GuardedSlot([this](const TDecodedBarcode &code) { CodiceLetto(code.text); }));
}

void TLeggiCodiceForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        // The screen itself takes the focus, so the wedge scanner's keys reach the OnTypedCode
        // handler rather than a button.
        setFocus();
        Guarded([this] { FPreview->start(); });
    }
}

void TLeggiCodiceForm::closeEvent(QCloseEvent *event)
{
    // The preview hears of the close before the base class handles the event.
    Guarded([this] { FPreview->screenClosed(); });
    QWidget::closeEvent(event);
}

void TLeggiCodiceForm::CodiceLetto(const QString &code)
{
    // One code: whatever the decoder still finds while the screen goes is not read again.
    if (!FOnCode)
        return;
    // Clearing FOnCode first makes any code arriving during or after close() return at once. The
    // local copy is still callable after the screen closes, and calling it last lets the opener's
    // next message or screen appear with this one already gone.
    const TCodiceLetto onCode = std::exchange(FOnCode, nullptr);
    close();
    onCode(code);
}
