/*
 * Runs the package scan step of the new goods in. Enter in the scan field sends that barcode on
 * the session's base package request, and an accepted answer goes to ColloEntrato. Setta fills the
 * header labels from the session's document, pallet and product-package and puts the document's
 * session count on the counter button. The counter button zeroes that count, and Annulla goes back
 * to the product-package step.
 */
#include "TInColliINuovoBarcodeSpeedForm.h"

#include "Captions.h"
#include "CounterButton.h"
#include "EnterKeyUp.h"
#include "Guard.h"
#include "InColliINuovoGeneric.h"
#include "InColliINuovoParti.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Situation for captions 8, 9, 14 and 15, the same numbers the commerce package step uses.
constexpr int testi = Situazioni::InColliINuovo;

} // namespace

TInColliINuovoBarcodeSpeedForm::TInColliINuovoBarcodeSpeedForm(QWidget *parent, IInColliINuovoClassGeneric *owner)
    : TFrame(parent, "InColliINuovoBarcodeSpeedForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un collo da fare entrare"));
    EditCollo = step.scanEdit("EditCollo");
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelPallet = step.dataLabel("LabelPallet");
    LabelProdCollo = step.dataLabel("LabelProdCollo");
    LabelOrd = step.dataLabel("LabelOrd");
    // The counter is built on EditCollo and sits beside the four header labels; this page sets its
    // value in Setta from FContaColliSessione.
    ButtonContatore = new CounterButton(EditCollo, this);
    ButtonContatore->setObjectName(QStringLiteral("ButtonContatore"));
    step.besideCounter({LabelDepositante, LabelPallet, LabelProdCollo, LabelOrd}, ButtonContatore);
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    OnEnterKeyUp(EditCollo, [this] { EditColloKeyUp(); });
    ConnectClick(ButtonContatore, this, &TInColliINuovoBarcodeSpeedForm::ButtonContatoreClick);
    ConnectClick(ButtonAnnulla, this, &TInColliINuovoBarcodeSpeedForm::ButtonAnnullaClick);
}

// If the document, pallet or product-package is missing, the labels and the counter keep their
// earlier values.
void TInColliINuovoBarcodeSpeedForm::Setta()
{
    TFrame::Setta();
    const TSessioneInColliINuovo &sessione = InColliClassOwner->Sessione();
    if (!sessione.DocEntrata || !sessione.Pallet || !sessione.ProdottoCollo)
        return;
    const QString sep = QStringLiteral(": ");
    LabelDepositante->setText(CaptionText(testi, 8, QStringLiteral("Dep."), sep, sessione.DocEntrata->FCodiceDepositante));
    LabelPallet->setText(CaptionText(testi, 9, QStringLiteral("Pall."), sep, sessione.Pallet->FSegnaPallet));
    LabelProdCollo->setText(CaptionText(testi, 14, QStringLiteral("Prod."), sep, sessione.ProdottoCollo->FCodice));
    LabelOrd->setText(CaptionText(testi, 15, QStringLiteral("Ord."), sep, sessione.ProdottoCollo->FOrdineCodice));
    ButtonContatore->setValue(sessione.DocEntrata->FContaColliSessione);
}

// The request is RichiestaCollo's base with only the scanned barcode added. When ScanAccepted
// returns false, this method changes nothing in the session and the page stays on this step.
void TInColliINuovoBarcodeSpeedForm::EditColloKeyUp()
{
    TInColliInputColliRequest request = RichiestaCollo(InColliClassOwner->Sessione());
    request.FBarcode = EditCollo->text();
    auto answer =
        PostScan<TInColliINuovoColliResponse>(InColliEndpoint<TInColliInputColliRequest>(InColliINuovo), request);
    if (!ScanAccepted(answer.get(), EditCollo, this))
        return;
    // Taken: the code must not go again if the page stays for the completion question.
    EditCollo->clear();
    ColloEntrato(this, InColliClassOwner, std::move(answer));
}

// Zeroes FContaColliSessione, the count that both this step and the product-package step show on
// their counter. FContaColli, the document's total, is left alone, and nothing happens without a
// document.
void TInColliINuovoBarcodeSpeedForm::ButtonContatoreClick()
{
    if (TInColliINuovoDocEntrataResponse *documento = InColliClassOwner->Sessione().DocEntrata.get())
        documento->FContaColliSessione = 0;
}

// Goes back to the product-package step, leaving the session's product-package in place.
void TInColliINuovoBarcodeSpeedForm::ButtonAnnullaClick()
{
    InColliClassOwner->SituazioneInColliProdCollo();
}
