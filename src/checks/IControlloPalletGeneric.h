#pragma once

#include "TSessioneControlloPallet.h"
#include "WorkflowOwner.h"

// What the pallet check's frames may ask of their screen: the only way they move it on.
class IControlloPalletGeneric : public IWorkflowOwner<TSessioneControlloPallet>
{
public:
    virtual void SituazioneControlloPalletPallet() = 0;
    virtual void SituazioneControlloPalletColli() = 0;

protected:
    ~IControlloPalletGeneric() = default;
};
