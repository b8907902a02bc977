#pragma once

#include "IRiposizColliGeneric.h"
#include "TWorkflowForm.h"

class TRiposizColliColliForm;
class TRiposizColliPalletForm;

// Package repositioning: scan the target pallet, then the packages moved onto it, one by one.
class TRiposizColliMainForm final : public TWorkflowScreen<IRiposizColliGeneric>
{
    Q_OBJECT

public:
    explicit TRiposizColliMainForm(QWidget *owner);

    void SituazioneRiposizColliPallet() override;
    void SituazioneRiposizColliColli() override;

protected:
    void CreateSteps() override;
    std::optional<ChiudiQuestion> DomandaChiudi() override;

private:
    TRiposizColliPalletForm *RiposizColliPallet = nullptr;
    TRiposizColliColliForm *RiposizColliColli = nullptr;
};
