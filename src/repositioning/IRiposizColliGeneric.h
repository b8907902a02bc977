#pragma once

#include "TSessioneRiposizColli.h"
#include "WorkflowOwner.h"

// What the repositioning frames may ask of their screen: the only way they move it on.
class IRiposizColliGeneric : public IWorkflowOwner<TSessioneRiposizColli>
{
public:
    virtual void SituazioneRiposizColliPallet() = 0;
    virtual void SituazioneRiposizColliColli() = 0;

protected:
    ~IRiposizColliGeneric() = default;
};
