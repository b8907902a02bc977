/*
 * Runs the commerce package step, which has no scan. When the owning screen calls IngressoCollo,
 * it builds the package request from the shared session, adds the commerce mode and the accepted
 * product's EAN, and posts it to the host while a busy notice covers the page. An accepted answer
 * goes to ColloEntrato together with the owner. Setta fills the header labels from the session's
 * document, pallet and product-package, and Annulla goes back to the product-package step through
 * the owner.
 */
#include "TInColliINuovoBarcodeCommerceForm.h"

#include "Captions.h"
#include "Guard.h"
#include "HandHeld.h"
#include "InColliINuovoGeneric.h"
#include "InColliINuovoParti.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"
#include "TInColliINuovoProdColloForm.h"
#include "TTermInfoForm.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Situation in which the captions numbered 8, 9, 14 and 15 below are looked up.
constexpr int testi = Situazioni::InColliINuovo;

// The page is busy while the host enters the package; whatever the exchange ends with (an
// answer, no answer, an error), it is free again.
class Busy final
{
public:
    // Annulla is disabled before the panel shows, so the step cannot be left while the request
    // runs. Activating the layout gives the newly shown panel its geometry before the immediate
    // repaint.
    Busy(QWidget *panel, QPushButton *annulla) : FPanel(panel), FAnnulla(annulla)
    {
        FAnnulla->setEnabled(false);
        FPanel->show();
        // The request blocks the screen: paint the panel now, or the operator never sees it.
        if (QLayout *layout = FPanel->parentWidget()->layout())
            layout->activate();
        FPanel->parentWidget()->repaint();
    }
    // Because this is a destructor, it also runs when the exchange leaves by an exception.
    ~Busy()
    {
        FAnnulla->setEnabled(true);
        FPanel->hide();
    }
    // A copy would enable the button and hide the panel a second time when it was destroyed.
    Q_DISABLE_COPY_MOVE(Busy)

private:
    QWidget *FPanel;
    QPushButton *FAnnulla;
};

} // namespace

TInColliINuovoBarcodeCommerceForm::TInColliINuovoBarcodeCommerceForm(QWidget *parent, IInColliINuovoClassGeneric *owner)
    : TFrame(parent, "InColliINuovoBarcodeCommerceForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelPallet = step.dataLabel("LabelPallet");
    LabelProdCollo = step.dataLabel("LabelProdCollo");
    LabelOrd = step.dataLabel("LabelOrd");

    // The busy panel has its own row with a minimum height of HandHeld::Room::BusyNotice and
    // starts hidden; only Busy shows it.
    PanelCaricamento = new QWidget(this);
    PanelCaricamento->setObjectName(QStringLiteral("PanelCaricamento"));
    PanelCaricamento->setMinimumHeight(HandHeld::Room::BusyNotice);
    Label1 = new QLabel(QStringLiteral("Ingresso collo in corso..."), PanelCaricamento);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    SetTextSize(Label1, HandHeld::Pt::Notice, true);
    auto *panelLayout = new QVBoxLayout(PanelCaricamento);
    panelLayout->addWidget(Label1);
    step.addRow(PanelCaricamento);
    PanelCaricamento->hide();

    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    ConnectClick(ButtonAnnulla, this, &TInColliINuovoBarcodeCommerceForm::ButtonAnnullaClick);
}

// Leaves the labels unchanged unless the document, pallet and product-package are all present. The
// EAN is added in brackets only when it is non-empty: code 123 with EAN 800 shows "Prod.: 123
// (800)".
void TInColliINuovoBarcodeCommerceForm::Setta()
{
    const TSessioneInColliINuovo &sessione = InColliClassOwner->Sessione();
    if (!sessione.DocEntrata || !sessione.Pallet || !sessione.ProdottoCollo)
        return;
    const TInColliINuovoProdColResponse &prodotto = *sessione.ProdottoCollo;
    const QString sep = QStringLiteral(": ");
    LabelDepositante->setText(CaptionText(testi, 8, QStringLiteral("Dep."), sep, sessione.DocEntrata->FCodiceDepositante));
    LabelPallet->setText(CaptionText(testi, 9, QStringLiteral("Pall."), sep, sessione.Pallet->FSegnaPallet));
    const QString ean = prodotto.FBarcodeEAN.isEmpty() ? QString() : QStringLiteral(" (") + prodotto.FBarcodeEAN + u')';
    LabelProdCollo->setText(CaptionText(testi, 14, QStringLiteral("Prod."), sep, prodotto.FCodice + ean));
    LabelOrd->setText(CaptionText(testi, 15, QStringLiteral("Ord."), sep, prodotto.FOrdineCodice));
}

// Starts from RichiestaCollo, the same base request the scan step uses, then sets the commerce
// mode and the product-package's EAN when the session has one. The answer is assigned inside the
// inner block, so Busy frees the page before any message or step change.
void TInColliINuovoBarcodeCommerceForm::IngressoCollo()
{
    const TSessioneInColliINuovo &sessione = InColliClassOwner->Sessione();
    TInColliInputColliRequest request = RichiestaCollo(sessione);
    request.FModalita = TInColliINuovoProdColloForm::Commerce;
    if (sessione.ProdottoCollo)
        request.FBarcodeEAN = sessione.ProdottoCollo->FBarcodeEAN;
    std::unique_ptr<TInColliINuovoColliResponse> answer;
    {
        Busy busy(PanelCaricamento, ButtonAnnulla);
        answer = PostScan<TInColliINuovoColliResponse>(InColliEndpoint<TInColliInputColliRequest>(InColliINuovo),
                                                       request);
    }
    // A null answer shows NoAnswerText and a refused one shows the host's FMessaggio; either way
    // the page stays on this step with Annulla enabled again.
    if (!answer || !answer->isSuccess()) {
        ShowInfoMessage(this, answer ? answer->FMessaggio : NoAnswerText());
        return;
    }
    // Hands off through the same ColloEntrato call the scan step uses after an accepted barcode.
    ColloEntrato(this, InColliClassOwner, std::move(answer));
}

// Goes to the same target as the scan step's Annulla.
void TInColliINuovoBarcodeCommerceForm::ButtonAnnullaClick()
{
    InColliClassOwner->SituazioneInColliProdCollo();
}
