#include "TControlloPalletMainForm.h"

#include "Localisation.h"
#include "Situations.h"
#include "TControlloPalletColliForm.h"
#include "TControlloPalletPalletForm.h"

TControlloPalletMainForm::TControlloPalletMainForm(QWidget *owner)
    : TWorkflowScreen(owner, "ControlloPalletMainForm", "TabControlControlloPallet", Situazioni::ControlloPallet)
{
    setWindowTitle(QStringLiteral("Controllo pallet"));
}

void TControlloPalletMainForm::CreateSteps()
{
    ControlloPalletPallet = addStep("TabControlloPalletPallet", new TControlloPalletPalletForm(this, this));
    ControlloPalletColli = addStep("TabControlloPalletColli", new TControlloPalletColliForm(this, this));
}

void TControlloPalletMainForm::SituazioneControlloPalletPallet()
{
    situazione(ControlloPalletPallet);
}

void TControlloPalletMainForm::SituazioneControlloPalletColli()
{
    situazione(ControlloPalletColli);
}

std::optional<TWorkflowForm::ChiudiQuestion> TControlloPalletMainForm::DomandaChiudi()
{
    if (!isCurrentStep(ControlloPalletColli))
        return std::nullopt;
    return ChiudiQuestion{
        TranslateText(Situazioni::ControlloPallet, 1, QStringLiteral("Effettuare un cambio pallet?")),
        [this] { SituazioneControlloPalletPallet(); }};
}
