#pragma once

#include "TFrame.h"

class IUscitaColliGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The confirmation step: the accepted list's header; "Uscita cartoni", or Enter, goes on to
// the cartons, and a carton scanned here is their first.
class TUscitaColliListaConfermaForm final : public TFrame
{
    Q_OBJECT

public:
    TUscitaColliListaConfermaForm(QWidget *parent, IUscitaColliGeneric *owner);

    void Setta() override;

private:
    void ButtonUscitaCartoniClick();

    IUscitaColliGeneric *UscitaColliClassOwner;
    QLineEdit *EditCartone;
    QLabel *LabelDepositante;
    QLabel *LabelLista;
    QLabel *LabelClosedPallets;
    QLabel *LabelCartoni;
    QPushButton *ButtonUscitaCartoni;
};
