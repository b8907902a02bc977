#pragma once

#include "GoodsInMessages.h"
#include "TFrame.h"

class IInColliClassGeneric;
class QLabel;
class QPushButton;

// The document summary: what the host knows of the accepted document, before the pallet.
class TInColliInputDocOkForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliInputDocOkForm(QWidget *parent, IInColliClassGeneric *owner);

    using TFrame::Setta;
    void Setta(const TInColliInputDocResponse &data);

private:
    void ButtonSelPalletClick();
    void ButtonAnnullaClick();

    IInColliClassGeneric *InColliClassOwner;
    QLabel *LabelDepositante;
    QLabel *LabelDataDDT;
    QLabel *LabelNumeroDDT;
    QLabel *LabelColli;
    QLabel *LabelMerceSospesa;
    QPushButton *ButtonSelPallet;
    QPushButton *ButtonAnnulla;
};
