/*
 * Reads a pick list's code and sends it to the host. Once the host accepts it, the answer is
 * stored in the owner's session and the workflow moves to the confirmation step. In print mode a
 * second request must also pass. A refusal at either request leaves the session's previous list
 * untouched.
 */
#include "TUscitaColliListaForm.h"

#include "EnterKeyUp.h"
#include "IUscitaColliGeneric.h"
#include "LastScanLine.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"
#include "TTermInfoForm.h"

#include <QLabel>
#include <QLineEdit>

TUscitaColliListaForm::TUscitaColliListaForm(QWidget *parent, IUscitaColliGeneric *owner)
    : TFrame(parent, "UscitaColliListaForm"), UscitaColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selez. una lista per uscita cartoni"));
    EditLista = step.scanEdit("EditLista");
    step.finish();
    OnEnterKeyUp(EditLista, [this] { EditListaKeyUp(); });
}

void TUscitaColliListaForm::EditListaKeyUp()
{
    const QString code = EditLista->text();
    TUscitaColliListaRequest request;
    request.FLista = code;
    auto answer = PostScan<TUscitaColliListaResponse>(TUscitaColliListaRequest::inputLista, request);
    // When ScanAccepted rejects the answer, the step stays here and nothing is stored.
    if (!ScanAccepted(answer.get(), EditLista, this))
        return;
    if (UscitaColliClassOwner->ModalitaLabrix()) {
        TLabrixVerCrtListaRequest check;
        check.FBarcode = code;
        auto verdict = PostScan<TLabrixVerCrtListaResponse>(TLabrixVerCrtListaRequest::endpoint, check);
        // No answer is no permission to print this list's labels.
        if (!verdict || verdict->HasError()) {
            EditLista->clear();
            ShowInfoMessage(this, verdict ? verdict->FMessaggio : NoAnswerText());
            return;
        }
    }
    // Logged before the move below, which leaves answer empty. Storing the answer also releases
    // the list held before.
    UscitaColliClassOwner->UltimaLettura(LastScanText(Situazioni::UscitaCartoni, 50,
                                                      QStringLiteral("Lista %s letta (%s)"),
                                                      {answer->FLista, answer->FDepositante}));
    UscitaColliClassOwner->Sessione().Lista = std::move(answer);
    UscitaColliClassOwner->SituazioneUscitaColliListaConferma();
}
