/*
 * Runs the pallet step. Setta shows the session document's depositor, DDT date and number, and its
 * expected cartons against those already entered. Enter in the pallet field posts the pallet with
 * the document's depositor and number. An accepted answer becomes the session's pallet, and the
 * flow moves on to the product-package step. Annulla goes back to the document step.
 */
#include "TInColliINuovoPalletForm.h"

#include "Captions.h"
#include "EnterKeyUp.h"
#include "Guard.h"
#include "InColliINuovoGeneric.h"
#include "LastScanLine.h"
#include "Localisation.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Situation whose texts 3 to 7 and 51 this page uses.
constexpr int testi = Situazioni::InColliINuovo;

} // namespace

TInColliINuovoPalletForm::TInColliINuovoPalletForm(QWidget *parent, IInColliINuovoClassGeneric *owner)
    : TFrame(parent, "InColliINuovoPalletForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un pallet"));
    EditPallet = step.scanEdit("EditPallet");
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelDataDDT = step.dataLabel("LabelDataDDT");
    LabelNumeroDDT = step.dataLabel("LabelNumeroDDT");
    LabelCartoni = step.dataLabel("LabelCartoni");
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    OnEnterKeyUp(EditPallet, [this] { EditPalletKeyUp(); });
    ConnectClick(ButtonAnnulla, this, &TInColliINuovoPalletForm::ButtonAnnullaClick);
}

// With no document in the session, the labels keep their earlier text. The cartons line shows
// expected first, then entered: with FNumeroPezzi 40 and FContaColli 12, the default texts read
// "Cartoni: 40 (12 già entrati)".
void TInColliINuovoPalletForm::Setta()
{
    TFrame::Setta();
    const TInColliINuovoDocEntrataResponse *documento = InColliClassOwner->Sessione().DocEntrata.get();
    if (!documento)
        return;
    const QString sep = QStringLiteral(": ");
    LabelDepositante->setText(CaptionText(testi, 3, QStringLiteral("Depositante"), sep, documento->FCodiceDepositante));
    LabelDataDDT->setText(CaptionText(testi, 4, QStringLiteral("Data DDT"), sep, documento->FDataDoc));
    LabelNumeroDDT->setText(CaptionText(testi, 5, QStringLiteral("Numero DDT"), sep, documento->FNumeroDoc));
    LabelCartoni->setText(CaptionText(testi, 6, QStringLiteral("Cartoni"), sep,
                                      FormatCount(documento->FNumeroPezzi) + QStringLiteral(" (") +
                                          FormatCount(documento->FContaColli) + u' ' +
                                          TranslateText(testi, 7, QStringLiteral("già entrati")) + u')'));
}

// Without a document, the request carries only the scanned text and leaves the depositor and
// number at their defaults. Only Pallet is replaced, so a pallet change continues on the same
// document.
void TInColliINuovoPalletForm::EditPalletKeyUp()
{
    TSessioneInColliINuovo &sessione = InColliClassOwner->Sessione();
    TInColliInputPalletRequest request(EditPallet->text());
    if (sessione.DocEntrata) {
        request.FClienteDepositante = sessione.DocEntrata->FCodiceDepositante;
        request.FNumeroDoc = sessione.DocEntrata->FNumeroDoc;
    }
    auto answer =
        PostScan<TInColliINuovoPalletResponse>(InColliEndpoint<TInColliInputPalletRequest>(InColliINuovo), request);
    if (!ScanAccepted(answer.get(), EditPallet, this))
        return;
    InColliClassOwner->UltimaLettura(LastScanText(testi, 51, QStringLiteral("Pallet %s letto, in %s"),
                                                  {answer->FSegnaPallet, answer->FPosizione}));
    sessione.Pallet = std::move(answer);
    InColliClassOwner->SituazioneInColliProdCollo();
}

// The session's document and pallet stay until a new scan replaces them.
void TInColliINuovoPalletForm::ButtonAnnullaClick()
{
    InColliClassOwner->SituazioneInColliDocEntrata();
}
