/*
 * The pallet positioning screen registers the pallet step and the position step, in that order.
 * The steps call its two Situazione methods to switch between them.
 */
#include "TPosizPalletMainForm.h"

#include "Localisation.h"
#include "Situations.h"
#include "TPosizPalletPalletForm.h"
#include "TPosizPalletPosizForm.h"

TPosizPalletMainForm::TPosizPalletMainForm(QWidget *owner)
    : TWorkflowScreen(owner, "PosizPalletMainForm", "TabControlPosizPallet", Situazioni::PosizPallet)
{
    setWindowTitle(QStringLiteral("Posizionamento pallet"));
}

void TPosizPalletMainForm::CreateSteps()
{
    PosizPalletPallet = addStep("TabRiposizColliPallet", new TPosizPalletPalletForm(this, this));
    PosizPalletPosiz = addStep("TabRiposizColliCollo", new TPosizPalletPosizForm(this, this));
}

void TPosizPalletMainForm::SituazionePosizPalletPallet()
{
    situazione(PosizPalletPallet);
}

void TPosizPalletMainForm::SituazionePosizPalletPosiz()
{
    situazione(PosizPalletPosiz);
}

std::optional<TWorkflowForm::ChiudiQuestion> TPosizPalletMainForm::DomandaChiudi()
{
    // A close is answered with a question only on the position step. The question's action goes
    // back to the pallet step to change pallet.
    if (!isCurrentStep(PosizPalletPosiz))
        return std::nullopt;
    return ChiudiQuestion{TranslateText(Situazioni::PosizPallet, 1, QStringLiteral("Effettuare un cambio pallet?")),
                          [this] { SituazionePosizPalletPallet(); }};
}
