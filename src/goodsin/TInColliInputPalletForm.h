#pragma once

#include "TFrame.h"

class IInColliClassGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The pallet step: the operator scans the pallet the document's packages go on.
class TInColliInputPalletForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliInputPalletForm(QWidget *parent, IInColliClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditPallet; }

private:
    void EditPalletKeyUp();
    void ButtonAnnullaClick();

    IInColliClassGeneric *InColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditPallet;
    QPushButton *ButtonAnnulla;
};
