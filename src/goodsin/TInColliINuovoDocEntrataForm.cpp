/*
 * Runs the first step of the new and commerce goods in. Enter in the document field posts the
 * scanned text as a document request. An accepted answer is recorded as the last scan, stored as
 * the session's document, and followed by the pallet step. Annulla closes the owning screen.
 */
#include "TInColliINuovoDocEntrataForm.h"

#include "EnterKeyUp.h"
#include "Guard.h"
#include "InColliINuovoGeneric.h"
#include "LastScanLine.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInColliINuovoDocEntrataForm::TInColliINuovoDocEntrataForm(QWidget *parent, IInColliINuovoClassGeneric *owner)
    : TFrame(parent, "InColliINuovoDocEntrataForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un documento"));
    EditDoc = step.scanEdit("EditDoc");
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    OnEnterKeyUp(EditDoc, [this] { EditDocKeyUp(); });
    ConnectClick(ButtonAnnulla, this, &TInColliINuovoDocEntrataForm::ButtonAnnullaClick);
}

// The last-scan line reads the answer before it is moved, because answer is null afterwards. The
// document is stored before SituazioneInColliPallet, so the pallet step's labels, which read
// Sessione().DocEntrata, find it there.
void TInColliINuovoDocEntrataForm::EditDocKeyUp()
{
    TInColliInputDocRequest request(EditDoc->text());
    auto answer =
        PostScan<TInColliINuovoDocEntrataResponse>(InColliEndpoint<TInColliInputDocRequest>(InColliINuovo), request);
    if (!ScanAccepted(answer.get(), EditDoc, this))
        return;
    InColliClassOwner->UltimaLettura(LastScanText(Situazioni::InColliINuovo, 50,
                                                  QStringLiteral("Documento %s letto (%s)"),
                                                  {answer->FNumeroDoc, answer->FCodiceDepositante}));
    InColliClassOwner->Sessione().DocEntrata = std::move(answer);
    InColliClassOwner->SituazioneInColliPallet();
}

void TInColliINuovoDocEntrataForm::ButtonAnnullaClick()
{
    InColliClassOwner->CloseOwner();
}
