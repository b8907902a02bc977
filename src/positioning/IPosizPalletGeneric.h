#pragma once

#include "TSessionePosizPallet.h"
#include "WorkflowOwner.h"

// What the positioning frames may ask of their screen: the only way they move it on.
class IPosizPalletGeneric : public IWorkflowOwner<TSessionePosizPallet>
{
public:
    virtual void SituazionePosizPalletPallet() = 0;
    virtual void SituazionePosizPalletPosiz() = 0;

protected:
    ~IPosizPalletGeneric() = default;
};
