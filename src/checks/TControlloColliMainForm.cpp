/*
 * The package-check screen, with one step that SituazioneControlloColli shows.
 */
#include "TControlloColliMainForm.h"

#include "Situations.h"
#include "TControlloColliColloForm.h"

TControlloColliMainForm::TControlloColliMainForm(QWidget *owner)
    : TWorkflowScreen(owner, "ControlloColliMainForm", "TabControlControlloColli", Situazioni::ControlloColli)
{
    setWindowTitle(QStringLiteral("Controllo colli"));
}

void TControlloColliMainForm::CreateSteps()
{
    // this twice: as the step's parent widget and as its IControlloColliGeneric owner.
    ControlloColliCollo = addStep("TabControlloColliCollo", new TControlloColliColloForm(this, this));
}

void TControlloColliMainForm::SituazioneControlloColli()
{
    situazione(ControlloColliCollo);
}
