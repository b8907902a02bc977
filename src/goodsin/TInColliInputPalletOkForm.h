#pragma once

#include "GoodsInMessages.h"
#include "TFrame.h"

class IInColliClassGeneric;
class QLabel;
class QPushButton;

// The pallet summary: the accepted pallet and the host's word on it, before the packages
// (flavour P) or the product-package (flavour M).
class TInColliInputPalletOkForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliInputPalletOkForm(QWidget *parent, IInColliClassGeneric *owner);

    using TFrame::Setta;
    void Setta(const TInColliInputPalletResponse &data);

    // The forward button, whose caption says where it leads in the screen's flavour.
    QPushButton *ButtonIngressoColli() const { return FButtonIngressoColli; }

private:
    void ButtonIngressoColliClick();
    void ButtonAnnullaClick();

    IInColliClassGeneric *InColliClassOwner;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    QLabel *LabelPalletPresente;
    QPushButton *FButtonIngressoColli;
    QPushButton *ButtonAnnulla;
};
