#pragma once

#include "WorkflowOwner.h"

// What the package check's frame may ask of its screen. The check keeps nothing between
// scans, so its session record is empty.
class IControlloColliGeneric : public IWorkflowOwner<TNessunaSessione>
{
public:
    virtual void SituazioneControlloColli() = 0;

protected:
    ~IControlloColliGeneric() = default;
};
