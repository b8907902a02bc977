#pragma once

#include "TSessioneInColliINuovo.h"
#include "WorkflowOwner.h"

// What the frames of the new and commerce goods in may ask of their screen.
class IInColliINuovoClassGeneric : public IWorkflowOwner<TSessioneInColliINuovo>
{
public:
    virtual void SituazioneInColliDocEntrata() = 0;
    virtual void SituazioneInColliPallet() = 0;
    virtual void SituazioneInColliProdCollo() = 0;
    virtual void SituazioneInColliBarcodeSpeed() = 0;

protected:
    ~IInColliINuovoClassGeneric() = default;
};
