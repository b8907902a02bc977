#pragma once

#include "TFrame.h"

class IInColliINuovoClassGeneric;
class QLabel;
class QPushButton;

// The package step of the commerce goods in: no scan. Entering the page enters one package for
// the product just accepted; the host gives it its barcode.
class TInColliINuovoBarcodeCommerceForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliINuovoBarcodeCommerceForm(QWidget *parent, IInColliINuovoClassGeneric *owner);

    void Setta() override;
    // Asks the host for the package, with "in corso" shown and "Annulla" off while it waits.
    void IngressoCollo();

private:
    void ButtonAnnullaClick();

    IInColliINuovoClassGeneric *InColliClassOwner;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    QLabel *LabelProdCollo;
    QLabel *LabelOrd;
    QWidget *PanelCaricamento;
    QLabel *Label1;
    QPushButton *ButtonAnnulla;
};
