#pragma once

#include "TFrame.h"

class IPosizPalletGeneric;
class QLabel;
class QLineEdit;

// The pallet step: the operator scans the pallet's label.
class TPosizPalletPalletForm final : public TFrame
{
    Q_OBJECT

public:
    TPosizPalletPalletForm(QWidget *parent, IPosizPalletGeneric *owner);

    QLineEdit *scanEdit() const override { return EditPallet; }

private:
    void EditPalletKeyUp();

    IPosizPalletGeneric *PosizPalletClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditPallet;
};
