#pragma once

#include "IPosizPalletGeneric.h"
#include "TWorkflowForm.h"

class TPosizPalletPalletForm;
class TPosizPalletPosizForm;

// Pallet positioning: scan a pallet, then the storage position it goes to; each accepted
// position ends a cycle and the next pallet can be scanned.
class TPosizPalletMainForm final : public TWorkflowScreen<IPosizPalletGeneric>
{
    Q_OBJECT

public:
    explicit TPosizPalletMainForm(QWidget *owner);

    void SituazionePosizPalletPallet() override;
    void SituazionePosizPalletPosiz() override;

protected:
    void CreateSteps() override;
    std::optional<ChiudiQuestion> DomandaChiudi() override;

private:
    TPosizPalletPalletForm *PosizPalletPallet = nullptr;
    TPosizPalletPosizForm *PosizPalletPosiz = nullptr;
};
