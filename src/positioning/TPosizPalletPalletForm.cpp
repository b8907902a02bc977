#include "TPosizPalletPalletForm.h"

#include "EnterKeyUp.h"
#include "IPosizPalletGeneric.h"
#include "ScanExchange.h"
#include "StepLayout.h"
#include "TSessionePosizPallet.h"

#include <QLabel>
#include <QLineEdit>

TPosizPalletPalletForm::TPosizPalletPalletForm(QWidget *parent, IPosizPalletGeneric *owner)
    : TFrame(parent), PosizPalletClassOwner(owner)
{
    setObjectName(QStringLiteral("PosizPalletPalletForm"));
    StepLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un pallet"));
    EditPallet = step.scanEdit("EditPallet");
    step.finish();
    OnEnterKeyUp(EditPallet, [this] { EditPalletKeyUp(); });
}

void TPosizPalletPalletForm::Setta()
{
    EditPallet->clear();
}

void TPosizPalletPalletForm::EditPalletKeyUp()
{
    TPosizPalletPalletRequest request;
    request.FSegnaPallet = EditPallet->text();
    auto answer = PostScan<TPosizPalletPalletResponse>(QStringLiteral("PosizPallet/InputPallet"), request);
    if (!ScanAccepted(answer.get(), EditPallet, this))
        return;
    SessionePosizPallet::get().Pallet = std::move(answer);
    PosizPalletClassOwner->SituazionePosizPalletPosiz();
}
