#pragma once

#include "TFrame.h"

class IInColliINuovoClassGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The pallet step of the new and commerce goods in: shows the document just accepted, with
// its counts, and takes the pallet the packages go onto.
class TInColliINuovoPalletForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliINuovoPalletForm(QWidget *parent, IInColliINuovoClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditPallet; }
    void Setta() override;

private:
    void EditPalletKeyUp();
    void ButtonAnnullaClick();

    IInColliINuovoClassGeneric *InColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditPallet;
    QLabel *LabelDepositante;
    QLabel *LabelDataDDT;
    QLabel *LabelNumeroDDT;
    QLabel *LabelCartoni;
    QPushButton *ButtonAnnulla;
};
