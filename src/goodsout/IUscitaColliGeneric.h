#pragma once

#include "TSessioneUscitaColli.h"
#include "WorkflowOwner.h"

// What the goods-out frames may ask of their screen: whether it prints carton labels, and the
// only way they move it on.
class IUscitaColliGeneric : public IWorkflowOwner<TSessioneUscitaColli>
{
public:
    virtual bool ModalitaLabrix() const = 0;
    virtual void SituazioneUscitaColliLista() = 0;
    virtual void SituazioneUscitaColliListaConferma() = 0;
    virtual void SituazioneUscitaColliCartone() = 0;

protected:
    ~IUscitaColliGeneric() = default;
};
