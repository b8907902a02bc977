#pragma once

#include "GoodsInMessages.h"
#include "TSessioneInColliInput.h"
#include "WorkflowOwner.h"

// What the classic goods-in frames may ask of their screen (flavour P or M): the only way they
// move it on. The operations a flavour lacks do nothing there.
class IInColliClassGeneric : public IWorkflowOwner<TSessioneInColliInput>
{
public:
    virtual void SituazioneInColliInputDoc() = 0;
    virtual void SituazioneInColliInputDocOk(const TInColliInputDocResponse &data) = 0;
    virtual void SituazioneInColliInputPallet() = 0;
    virtual void SituazioneInColliInputPalletOk(const TInColliInputPalletResponse &data) = 0;
    virtual void SituazioneInColliInputColli() = 0;
    virtual void SituazioneInColliInputProdCollo() = 0;
    virtual void SituazioneInColliInputPalletOkProssimo() = 0;
    virtual void SituazioneInColliInputProdColloOk(const TInColliInputProdColResponse &data) = 0;

protected:
    ~IInColliClassGeneric() = default;
};
