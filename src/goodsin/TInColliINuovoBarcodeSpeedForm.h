#pragma once

#include "TFrame.h"

class CounterButton;
class IInColliINuovoClassGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The fast-scan step of the new goods in: the operator scans the package that receives the
// product just accepted. The host refuses a package it already has; the terminal keeps no
// list of its own here.
class TInColliINuovoBarcodeSpeedForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliINuovoBarcodeSpeedForm(QWidget *parent, IInColliINuovoClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditCollo; }
    void Setta() override;

private:
    void EditColloKeyUp();
    void ButtonContatoreClick();
    void ButtonAnnullaClick();

    IInColliINuovoClassGeneric *InColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditCollo;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    QLabel *LabelProdCollo;
    QLabel *LabelOrd;
    CounterButton *ButtonContatore;
    QPushButton *ButtonAnnulla;
};
