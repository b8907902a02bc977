/*
 * Runs goods out by cartons as a workflow of three steps: the list step, the confirmation of the
 * list's header and the carton step. Each step calls back into this screen to move on. The
 * print-mode flag chosen in the menu is kept here, and the steps read it through ModalitaLabrix.
 */
#include "TUscitaCartoniMainForm.h"

#include "Localisation.h"
#include "Situations.h"
#include "TUscitaColliCartoneForm.h"
#include "TUscitaColliListaConfermaForm.h"
#include "TUscitaColliListaForm.h"

TUscitaCartoniMainForm::TUscitaCartoniMainForm(QWidget *owner, bool modalitaLabrix)
    : TWorkflowScreen(owner, "UscitaCartoniMainForm", "TabControlUscitaColli", Situazioni::UscitaCartoni),
      fModalitaLabrix(modalitaLabrix)
{
    setWindowTitle(QStringLiteral("Uscita cartoni"));
}

void TUscitaCartoniMainForm::CreateSteps()
{
    UscitaColliLista = addStep("TabUscitaColliLista", new TUscitaColliListaForm(this, this));
    UscitaColliListaConferma = addStep("TabUscitaColliListaConferma", new TUscitaColliListaConfermaForm(this, this));
    UscitaColliCartone = addStep("TabUscitaColliCartone", new TUscitaColliCartoneForm(this, this));
}

void TUscitaCartoniMainForm::SituazioneUscitaColliLista()
{
    situazione(UscitaColliLista);
}

void TUscitaCartoniMainForm::SituazioneUscitaColliListaConferma()
{
    // Shows the list's header; the focus is not moved.
    UscitaColliListaConferma->Setta();
    showPage(UscitaColliListaConferma);
}

void TUscitaCartoniMainForm::SituazioneUscitaColliCartone()
{
    situazione(UscitaColliCartone);
}

std::optional<TWorkflowForm::ChiudiQuestion> TUscitaCartoniMainForm::DomandaChiudi()
{
    // Only the confirmation step asks a question on closing; the other steps get none from here.
    // Answering the question goes back to the list step so another list can be read.
    if (!isCurrentStep(UscitaColliListaConferma))
        return std::nullopt;
    return ChiudiQuestion{TranslateText(Situazioni::UscitaCartoni, 1, QStringLiteral("Effettuare un cambio lista?")),
                          [this] { SituazioneUscitaColliLista(); }};
}
