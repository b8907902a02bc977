/*
 * The pallet step sends the scanned label to the host. Once the answer is accepted, it records the
 * answer in the session and hands over to the position step.
 */
#include "TPosizPalletPalletForm.h"

#include "EnterKeyUp.h"
#include "IPosizPalletGeneric.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "LastScanLine.h"
#include "Situations.h"

#include <QLabel>
#include <QLineEdit>

TPosizPalletPalletForm::TPosizPalletPalletForm(QWidget *parent, IPosizPalletGeneric *owner)
    : TFrame(parent, "PosizPalletPalletForm"), PosizPalletClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un pallet"));
    EditPallet = step.scanEdit("EditPallet");
    step.finish();
    OnEnterKeyUp(EditPallet, [this] { EditPalletKeyUp(); });
}

void TPosizPalletPalletForm::EditPalletKeyUp()
{
    TPosizPalletPalletRequest request;
    request.FSegnaPallet = EditPallet->text();
    auto answer = PostScan<TPosizPalletPalletResponse>(TPosizPalletPalletRequest::endpoint, request);
    if (!ScanAccepted(answer.get(), EditPallet, this))
        return;
    // The last-scan line reads the answer before the answer is moved into the session, which
    // empties the pointer. The move then replaces any earlier pallet answer.
    PosizPalletClassOwner->UltimaLettura(LastScanText(Situazioni::PosizPallet, 50,
                                                      QStringLiteral("Pallet %s letto, in %s"),
                                                      {answer->FSegnaPallet, answer->FPosizione}));
    PosizPalletClassOwner->Sessione().Pallet = std::move(answer);
    PosizPalletClassOwner->SituazionePosizPalletPosiz();
}
