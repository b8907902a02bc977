#pragma once

#include "TFrame.h"

class IControlloPalletGeneric;
class QLabel;
class QLineEdit;

// The pallet check's first step: the operator scans the pallet to check.
class TControlloPalletPalletForm final : public TFrame
{
    Q_OBJECT

public:
    TControlloPalletPalletForm(QWidget *parent, IControlloPalletGeneric *owner);

    QLineEdit *scanEdit() const override { return EditPallet; }

private:
    void EditPalletKeyUp();

    IControlloPalletGeneric *ControlloPalletClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditPallet;
};
