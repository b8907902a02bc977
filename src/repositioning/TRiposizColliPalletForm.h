#pragma once

#include "TFrame.h"

class IRiposizColliGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The pallet step: the operator scans the pallet the packages go onto.
class TRiposizColliPalletForm final : public TFrame
{
    Q_OBJECT

public:
    TRiposizColliPalletForm(QWidget *parent, IRiposizColliGeneric *owner);

    QLineEdit *scanEdit() const override { return EditPallet; }

private:
    void EditPalletKeyUp();
    void ButtonModAssistitioClick();

    IRiposizColliGeneric *RiposizColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditPallet;
    QPushButton *ButtonModAssistitio;
};
