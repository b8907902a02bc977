/*
 * Reads the scanned transport document and asks the host, through the flavour's endpoint, whether
 * to accept it. On acceptance it logs the last reading, records the document's data in the shared
 * session, and passes the answer to the owner's SituazioneInColliInputDocOk. On refusal the
 * session stays as it was. Annulla closes the owner.
 */
#include "TInColliInputDocForm.h"

#include "GoodsInTexts.h"
#include "Guard.h"
#include "EnterKeyUp.h"
#include "InColliGeneric.h"
#include "LastScanLine.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInColliInputDocForm::TInColliInputDocForm(QWidget *parent, IInColliClassGeneric *owner)
    : TFrame(parent, "InColliInputDocForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un documento"));
    EditDoc = step.scanEdit("EditDoc");
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    OnEnterKeyUp(EditDoc, [this] { EditDocKeyUp(); });
    ConnectClick(ButtonAnnulla, this, &TInColliInputDocForm::ButtonAnnullaClick);
}

void TInColliInputDocForm::EditDocKeyUp()
{
    TSessioneInColliInput &sessione = InColliClassOwner->Sessione();
    TInColliInputDocRequest request(EditDoc->text());
    auto answer = PostScan<TInColliInputDocResponse>(sessione.Endpoint<TInColliInputDocRequest>(), request);
    // A refused scan returns here before the session is touched, so the previous document's data
    // stays in place.
    if (!ScanAccepted(answer.get(), EditDoc, this))
        return;
    InColliClassOwner->UltimaLettura(
        LastScanText(GoodsInTexts::Situazione, 50, QStringLiteral("Documento %s letto (%s)"), {answer->FNumeroDoc, answer->FCodiceDepositante}));
    // The document's mark comes from the request, built from the scanned text. The depositor,
    // date, number and reference come from the answer.
    sessione.SegnaDoc = request.FSegnaDoc;
    sessione.CodiceDepositante = answer->FCodiceDepositante;
    sessione.DataDdt = answer->FDataDoc;
    sessione.NDdt = answer->FNumeroDoc;
    sessione.RifDocSol = answer->FRifDocSol;
    // The session is filled before the owner is told, so the owner and the steps after it read
    // this document's data from it.
    InColliClassOwner->SituazioneInColliInputDocOk(*answer);
}

void TInColliInputDocForm::ButtonAnnullaClick()
{
    // Annulla leaves the whole flow rather than going back a step.
    InColliClassOwner->CloseOwner();
}
