#pragma once

#include "TFrame.h"

class IInColliClassGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The product-package step (flavour M): the operator scans the product-package code the next
// packages belong to.
class TInColliInputProdColloForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliInputProdColloForm(QWidget *parent, IInColliClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditProdCollo; }

private:
    void EditProdColloKeyUp();
    void ButtonAnnullaClick();

    IInColliClassGeneric *InColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditProdCollo;
    QPushButton *ButtonAnnulla;
};
