/*
 * Sends the scanned pallet and the document's depositor to the flavour's endpoint. Once the host
 * accepts, it keeps the pallet's mark, pallet and position in the session and passes the answer to
 * the owner's SituazioneInColliInputPalletOk. Annulla goes back to the document step, not out of
 * the flow.
 */
#include "TInColliInputPalletForm.h"

#include "Guard.h"
#include "EnterKeyUp.h"
#include "InColliGeneric.h"
#include "GoodsInTexts.h"
#include "LastScanLine.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInColliInputPalletForm::TInColliInputPalletForm(QWidget *parent, IInColliClassGeneric *owner)
    : TFrame(parent, "InColliInputPalletForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un pallet"));
    EditPallet = step.scanEdit("EditPallet");
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    OnEnterKeyUp(EditPallet, [this] { EditPalletKeyUp(); });
    ConnectClick(ButtonAnnulla, this, &TInColliInputPalletForm::ButtonAnnullaClick);
}

void TInColliInputPalletForm::EditPalletKeyUp()
{
    TSessioneInColliInput &sessione = InColliClassOwner->Sessione();
    TInColliInputPalletRequest request(EditPallet->text());
    // The depositor comes from the session, where the document step put it, so this step needs an
    // accepted document first.
    request.FClienteDepositante = sessione.CodiceDepositante;
    // NumeroDoc goes out empty on purpose: the classic host takes the pallet by its depositor.
    auto answer = PostScan<TInColliInputPalletResponse>(sessione.Endpoint<TInColliInputPalletRequest>(), request);
    // Unlike the document step, ScanAccepted here also gets what
    // GoodsInTexts::PasswordConfirmedRefusal makes of the answer. A scan it does not accept leaves
    // the session's pallet data as it was.
    if (!ScanAccepted(answer.get(), EditPallet, this, GoodsInTexts::PasswordConfirmedRefusal(answer.get())))
        return;
    InColliClassOwner->UltimaLettura(
        LastScanText(GoodsInTexts::Situazione, 51, QStringLiteral("Pallet %s letto, in %s"), {answer->FSegnaPallet, answer->FPosizione}));
    // As with the document, the pallet's mark comes from the request. The pallet and position come
    // from the answer.
    sessione.SegnaPallet = request.FSegnaPallet;
    sessione.Pallet = answer->FPallet;
    sessione.Posizione = answer->FPosizione;
    InColliClassOwner->SituazioneInColliInputPalletOk(*answer);
}

void TInColliInputPalletForm::ButtonAnnullaClick()
{
    InColliClassOwner->SituazioneInColliInputDoc();
}
