#pragma once

#include "InColliGeneric.h"
#include "TWorkflowForm.h"

class TInColliInputColliForm;
class TInColliInputDocForm;
class TInColliInputDocOkForm;
class TInColliInputPalletForm;
class TInColliInputPalletOkForm;
class TInColliInputProdColloForm;
class TInColliInputProdColloOkForm;

// Classic goods in: document, its data, pallet, its data, (flavour M only: product-package and
// its data,) then the packages, counted by the host against the document. Both flavours share
// every frame; a flavour is its names, its path segment, its texts and whether it has the
// product-package steps.
class TInColliClassForm : public TWorkflowScreen<IInColliClassGeneric>
{
    Q_OBJECT

public:
    void SituazioneInColliInputDoc() override;
    void SituazioneInColliInputDocOk(const TInColliInputDocResponse &data) override;
    void SituazioneInColliInputPallet() override;
    void SituazioneInColliInputPalletOk(const TInColliInputPalletResponse &data) override;
    void SituazioneInColliInputColli() override;
    void SituazioneInColliInputProdCollo() override;
    void SituazioneInColliInputPalletOkProssimo() override;
    void SituazioneInColliInputProdColloOk(const TInColliInputProdColResponse &data) override;

protected:
    struct Flavour
    {
        const char *objectName;  // "InColliClassPForm"
        const char *caption;     // the window caption
        const char *tabControl;  // "TabControlInColliClassP"
        const char *pagePrefix;  // "TabInColliClassP", followed by the step
        const char *serverPath;  // InColliClassP: where its requests go
        int situation;           // the screen's texts and its "Chiudi" questions
        bool prodottoCollo;      // with the product-package steps
    };
    TInColliClassForm(QWidget *owner, const Flavour &flavour);

    void CreateSteps() override;
    std::optional<ChiudiQuestion> DomandaChiudi() override;

private:
    template <class Frame>
    Frame *addInColliStep(const char *step);

    const Flavour FFlavour;
    TInColliInputDocForm *InColliInputDoc = nullptr;
    TInColliInputDocOkForm *InColliInputDocOk = nullptr;
    TInColliInputPalletForm *InColliInputPallet = nullptr;
    TInColliInputPalletOkForm *InColliInputPalletOk = nullptr;
    TInColliInputProdColloForm *InColliInputProdCollo = nullptr;
    TInColliInputProdColloOkForm *InColliInputProdColloOk = nullptr;
    TInColliInputColliForm *InColliInputColli = nullptr;
};

// Flavour P: document, pallet, packages.
class TInColliClassPForm final : public TInColliClassForm
{
    Q_OBJECT

public:
    explicit TInColliClassPForm(QWidget *owner);
};

// Flavour M: document, pallet, product-package, packages.
class TInColliClassMForm final : public TInColliClassForm
{
    Q_OBJECT

public:
    explicit TInColliClassMForm(QWidget *owner);
};
