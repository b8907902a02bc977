/*
 * Hosts the two repositioning steps and switches between them when they ask through
 * IRiposizColliGeneric.
 */
#include "TRiposizColliMainForm.h"

#include "Localisation.h"
#include "Situations.h"
#include "TRiposizColliColliForm.h"
#include "TRiposizColliPalletForm.h"

TRiposizColliMainForm::TRiposizColliMainForm(QWidget *owner)
    : TWorkflowScreen(owner, "RiposizColliMainForm", "TabControlInColli", Situazioni::RiposizColli)
{
    setWindowTitle(QStringLiteral("Riposizionamento colli"));
}

void TRiposizColliMainForm::CreateSteps()
{
    // The form passes itself as both parent and owner, so each step reaches the session and
    // switches steps through this screen.
    RiposizColliPallet = addStep("TabRiposizColliPallet", new TRiposizColliPalletForm(this, this));
    RiposizColliColli = addStep("TabRiposizColliCollo", new TRiposizColliColliForm(this, this));
}

void TRiposizColliMainForm::SituazioneRiposizColliPallet()
{
    situazione(RiposizColliPallet);
}

void TRiposizColliMainForm::SituazioneRiposizColliColli()
{
    situazione(RiposizColliColli);
}

std::optional<TWorkflowForm::ChiudiQuestion> TRiposizColliMainForm::DomandaChiudi()
{
    // Closing asks about a pallet change only on the package step; accepting returns to the pallet
    // step.
    if (!isCurrentStep(RiposizColliColli))
        return std::nullopt;
    return ChiudiQuestion{TranslateText(Situazioni::RiposizColli, 1, QStringLiteral("Effettuare un cambio pallet?")),
                          [this] { SituazioneRiposizColliPallet(); }};
}
