#pragma once

#include "GoodsInMessages.h"
#include "TFrame.h"

class IInColliClassGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The product-package summary (flavour M): the host's word on the accepted product-package.
// Enter in its edit leads on to the packages, as its button does; a code scanned there is the
// packages' first scan.
class TInColliInputProdColloOkForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliInputProdColloOkForm(QWidget *parent, IInColliClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditProdCollo; }
    using TFrame::Setta;
    void Setta(const TInColliInputProdColResponse &data);

private:
    void ButtonIngressoColliClick();
    void ButtonAnnullaClick();

    IInColliClassGeneric *InColliClassOwner;
    QLineEdit *EditProdCollo;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    QLabel *LabelProdColloPresente;
    QPushButton *ButtonIngressoColli;
    QPushButton *ButtonAnnulla;
};
