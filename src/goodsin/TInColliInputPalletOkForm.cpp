/*
 * Shows the accepted pallet with the session's depositor and the host's message on it, then leads
 * on or back. Setta takes the depositor from the session but the pallet mark and message from the
 * pallet answer. The forward button leaves the choice of the next step to the owner's
 * SituazioneInColliInputPalletOkProssimo. Annulla returns to the pallet step.
 */
#include "TInColliInputPalletOkForm.h"

#include "Guard.h"
#include "InColliGeneric.h"
#include "ScreenLayout.h"

#include <QLabel>
#include <QPushButton>

TInColliInputPalletOkForm::TInColliInputPalletOkForm(QWidget *parent, IInColliClassGeneric *owner)
    : TFrame(parent, "InColliInputPalletOkForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelPallet = step.dataLabel("LabelPallet");
    LabelPalletPresente = step.dataLabel("LabelPalletPresente");
    FButtonIngressoColli = step.button("ButtonIngressoColli", QStringLiteral("Ingresso colli"));
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    ConnectClick(FButtonIngressoColli, this, &TInColliInputPalletOkForm::ButtonIngressoColliClick);
    ConnectClick(ButtonAnnulla, this, &TInColliInputPalletOkForm::ButtonAnnullaClick);
    // A code scanned here is the next step's: the product, or the first package.
    leadsOnWith(FButtonIngressoColli);
}

void TInColliInputPalletOkForm::Setta(const TInColliInputPalletResponse &data)
{
    LabelDepositante->setText(InColliClassOwner->Sessione().CodiceDepositante);
    LabelPallet->setText(data.FSegnaPallet);
    // FMessaggio is shown as it comes, even when empty, and replaces the previous pallet's
    // message.
    LabelPalletPresente->setText(data.FMessaggio);
}

void TInColliInputPalletOkForm::ButtonIngressoColliClick()
{
    InColliClassOwner->SituazioneInColliInputPalletOkProssimo();
}

void TInColliInputPalletOkForm::ButtonAnnullaClick()
{
    InColliClassOwner->SituazioneInColliInputPallet();
}
