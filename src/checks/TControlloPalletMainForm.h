#pragma once

#include "IControlloPalletGeneric.h"
#include "TWorkflowForm.h"

class TControlloPalletColliForm;
class TControlloPalletPalletForm;

// Pallet check: scan a pallet, then each package on it, counted against the host's total;
// "Fine" sends the whole list for the host's verdict.
class TControlloPalletMainForm final : public TWorkflowScreen<IControlloPalletGeneric>
{
    Q_OBJECT

public:
    explicit TControlloPalletMainForm(QWidget *owner);

    void SituazioneControlloPalletPallet() override;
    void SituazioneControlloPalletColli() override;

protected:
    void CreateSteps() override;
    std::optional<ChiudiQuestion> DomandaChiudi() override;

private:
    TControlloPalletPalletForm *ControlloPalletPallet = nullptr;
    TControlloPalletColliForm *ControlloPalletColli = nullptr;
};
