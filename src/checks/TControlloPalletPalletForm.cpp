/*
 * Handles the pallet check's first step. Enter in the scan field posts the pallet code to the
 * host. An accepted answer becomes the session's pallet, and then the owner moves to the package
 * step.
 */
#include "TControlloPalletPalletForm.h"

#include "EnterKeyUp.h"
#include "IControlloPalletGeneric.h"
#include "LastScanLine.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"

#include <QLabel>
#include <QLineEdit>

TControlloPalletPalletForm::TControlloPalletPalletForm(QWidget *parent, IControlloPalletGeneric *owner)
    : TFrame(parent, "ControlloPalletPalletForm"), ControlloPalletClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un pallet da verificare"));
    EditPallet = step.scanEdit("EditPallet");
    step.finish();
    OnEnterKeyUp(EditPallet, [this] { EditPalletKeyUp(); });
}

void TControlloPalletPalletForm::EditPalletKeyUp()
{
    TControlloPalletPalletRequest request;
    request.FPallet = EditPallet->text();
    auto answer = PostScan<TControlloPalletPalletResponse>(TControlloPalletPalletRequest::endpoint, request);
    // When ScanAccepted reports false the screen stays on this step for another scan.
    if (!ScanAccepted(answer.get(), EditPallet, this))
        return;
    // The last-scan line reads answer here, before the move below leaves it empty.
    ControlloPalletClassOwner->UltimaLettura(LastScanText(Situazioni::ControlloPallet, 50,
                                                          QStringLiteral("Pallet %s letto, in %s"),
                                                          {answer->FBarcodePallet, answer->FPosizione}));
    ControlloPalletClassOwner->Sessione().Pallet = std::move(answer);
    ControlloPalletClassOwner->SituazioneControlloPalletColli();
}
