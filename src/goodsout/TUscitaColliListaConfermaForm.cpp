/*
 * Shows the accepted list's header as the confirmation step and asks the owner to move on to the
 * carton step. The step keeps no state of its own: Setta reads the list from the owner's session
 * each time.
 */
#include "TUscitaColliListaConfermaForm.h"

#include "Guard.h"
#include "HandHeld.h"
#include "IUscitaColliGeneric.h"
#include "ScreenLayout.h"
#include "GoodsOutTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TUscitaColliListaConfermaForm::TUscitaColliListaConfermaForm(QWidget *parent, IUscitaColliGeneric *owner)
    : TFrame(parent, "UscitaColliListaConfermaForm"), UscitaColliClassOwner(owner)
{
    ScreenLayout step(this);
    EditCartone = step.scanEdit("EditCartone");
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelLista = step.dataLabel("LabelLista");
    LabelClosedPallets = step.dataLabel("LabelClosedPallets");
    LabelCartoni = step.dataLabel("LabelCartoni");
    LabelCartoni->setMinimumHeight(HandHeld::Room::CartonTotals);
    ButtonUscitaCartoni = step.button("ButtonUscitaCartoni", QStringLiteral("Uscita cartoni"));
    step.finish();

    // Enter alone moves on to the cartons; a carton scanned here is their first.
    leadsOnWith(ButtonUscitaCartoni, EditCartone);
    ConnectClick(ButtonUscitaCartoni, this, &TUscitaColliListaConfermaForm::ButtonUscitaCartoniClick);
}

void TUscitaColliListaConfermaForm::Setta()
{
    // Without a list in the session, the labels keep their previous text.
    if (const TUscitaColliListaResponse *lista = UscitaColliClassOwner->Sessione().Lista.get())
        GoodsOutTexts::ShowLista(*lista, LabelDepositante, LabelLista, LabelClosedPallets, LabelCartoni);
}

void TUscitaColliListaConfermaForm::ButtonUscitaCartoniClick()
{
    // The owner decides what the carton step shows; this step only asks to move there.
    UscitaColliClassOwner->SituazioneUscitaColliCartone();
}
