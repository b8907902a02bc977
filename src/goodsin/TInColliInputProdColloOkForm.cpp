/*
 * Shows the host's message on the accepted product-package, under the session's depositor and
 * pallet, with an edit ready for the next scan. Setta empties the edit each time, so no code from
 * an earlier visit is left in it. Ingresso colli asks the owner for the package step. Annulla
 * returns to the product-package step to scan another code.
 */
#include "TInColliInputProdColloOkForm.h"

#include "Guard.h"
#include "HandHeld.h"
#include "InColliGeneric.h"
#include "ScreenLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInColliInputProdColloOkForm::TInColliInputProdColloOkForm(QWidget *parent, IInColliClassGeneric *owner)
    : TFrame(parent, "InColliInputProdColloOkForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    EditProdCollo = step.scanEdit("EditProdCollo");
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelPallet = step.dataLabel("LabelPallet");
    LabelProdColloPresente = step.dataLabel("LabelProdColloPresente");
    // The message label gets at least the HandHeld::Room::HostMessage height and top-left
    // alignment. The host's message therefore keeps its room and reads from the top-left, however
    // short it is.
    LabelProdColloPresente->setMinimumHeight(HandHeld::Room::HostMessage);
    LabelProdColloPresente->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ButtonIngressoColli = step.button("ButtonIngressoColli", QStringLiteral("Ingresso colli"));
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    // Enter alone moves on; a code scanned here is the first package, taken by the package step.
    leadsOnWith(ButtonIngressoColli, EditProdCollo);
    ConnectClick(ButtonIngressoColli, this, &TInColliInputProdColloOkForm::ButtonIngressoColliClick);
    ConnectClick(ButtonAnnulla, this, &TInColliInputProdColloOkForm::ButtonAnnullaClick);
}

void TInColliInputProdColloOkForm::Setta(const TInColliInputProdColResponse &data)
{
    const TSessioneInColliInput &sessione = InColliClassOwner->Sessione();
    EditProdCollo->clear();
    LabelDepositante->setText(sessione.CodiceDepositante);
    LabelPallet->setText(sessione.SegnaPallet);
    // Only the message comes from this answer. The depositor and pallet are the session's.
    LabelProdColloPresente->setText(data.FMessaggio);
}

void TInColliInputProdColloOkForm::ButtonIngressoColliClick()
{
    InColliClassOwner->SituazioneInColliInputColli();
}

void TInColliInputProdColloOkForm::ButtonAnnullaClick()
{
    InColliClassOwner->SituazioneInColliInputProdCollo();
}
