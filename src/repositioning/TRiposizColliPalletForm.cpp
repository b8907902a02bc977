/*
 * Builds the pallet step and handles its scan. The scanned pallet is sent to the host, and an
 * accepted answer becomes the session's pallet before the screen moves on to the package step.
 */
#include "TRiposizColliPalletForm.h"

#include "Guard.h"
#include "BlockingMessage.h"
#include "EnterKeyUp.h"
#include "IRiposizColliGeneric.h"
#include "LastScanLine.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TRiposizColliPalletForm::TRiposizColliPalletForm(QWidget *parent, IRiposizColliGeneric *owner)
    : TFrame(parent, "RiposizColliPalletForm"), RiposizColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un pallet per il riposiz. colli"));
    EditPallet = step.scanEdit("EditPallet");
    ButtonModAssistitio = step.button("ButtonModAssistitio", QStringLiteral("Mod. Assistito"));
    step.finish();
    OnEnterKeyUp(EditPallet, [this] { EditPalletKeyUp(); });
    ConnectClick(ButtonModAssistitio, this, &TRiposizColliPalletForm::ButtonModAssistitioClick);
}

void TRiposizColliPalletForm::EditPalletKeyUp()
{
    TRiposizColliPalletRequest request;
    request.FSegnaPallet = EditPallet->text();
    auto answer = PostScan<TRiposizColliPalletResponse>(TRiposizColliPalletRequest::endpoint, request);
    if (!ScanAccepted(answer.get(), EditPallet, this))
        return;
    // Uses the host's pallet code and position, not the scanned text, and reads them before the
    // answer is moved into the session below.
    RiposizColliClassOwner->UltimaLettura(LastScanText(Situazioni::RiposizColli, 50,
                                                       QStringLiteral("Pallet %s letto, in %s"),
                                                       {answer->FSegnaPallet, answer->FPosizione}));
    // Replaces any earlier pallet, so later packages go onto this one; a refused scan leaves the
    // earlier pallet in place.
    RiposizColliClassOwner->Sessione().Pallet = std::move(answer);
    RiposizColliClassOwner->SituazioneRiposizColliColli();
}

void TRiposizColliPalletForm::ButtonModAssistitioClick()
{
    ShowBlockingMessage(this, QStringLiteral("Implementazione futura"));
}
