/*
 * Builds the package step and handles each package scan. The constructor lays out the scan edit,
 * the pallet's labels with the counter, the list of moved packages and a button. Setta resets all
 * of them from the session's pallet. EditColloKeyUp checks the list, asks the host and records
 * each accepted package. The pallet is read from the owner's session each time and never kept
 * here.
 */
#include "TRiposizColliColliForm.h"

#include "Guard.h"
#include "BlockingMessage.h"
#include "Captions.h"
#include "CounterButton.h"
#include "EnterKeyUp.h"
#include "IRiposizColliGeneric.h"
#include "LastScanLine.h"
#include "Localisation.h"
#include "ScanExchange.h"
#include "ScannedCodesGrid.h"
#include "ScreenLayout.h"
#include "Situations.h"
#include "TTermInfoForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int situation = Situazioni::RiposizColli;

} // namespace

TRiposizColliColliForm::TRiposizColliColliForm(QWidget *parent, IRiposizColliGeneric *owner)
    : TFrame(parent, "RiposizColliColliForm"), RiposizColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un collo da riposizionare"));
    EditCollo = step.scanEdit("EditCollo");

    // The pallet's labels, with the counter at their right.
    auto *dati = new QWidget(this);
    auto *row = new QHBoxLayout(dati);
    row->setContentsMargins(0, 0, 0, 0);
    auto *labels = new QWidget(dati);
    ScreenLayout labelsStep(labels);
    LabelDepositante = labelsStep.dataLabel("LabelDepositante");
    LabelPallet = labelsStep.dataLabel("LabelPallet");
    // Stretch 1 gives the labels all the spare width, so the counter stays at the row's right
    // edge.
    row->addWidget(labels, 1);
    ButtonContatore = new CounterButton(EditCollo, dati);
    ButtonContatore->setObjectName(QStringLiteral("ButtonContatore"));
    row->addWidget(ButtonContatore);
    step.addRow(dati);

    GridColli = new ScannedCodesGrid(this);
    GridColli->setObjectName(QStringLiteral("GridColli"));
    step.addRow(GridColli);

    ButtonModAssistitio = step.button("ButtonModAssistitio", QStringLiteral("Mod. Assistito"));
    step.finish();

    OnEnterKeyUp(EditCollo, [this] { EditColloKeyUp(); });
    ConnectClick(ButtonContatore, this, &TRiposizColliColliForm::ButtonContatoreClick);
    ConnectClick(ButtonModAssistitio, this, &TRiposizColliColliForm::ButtonModAssistitioClick);
}

void TRiposizColliColliForm::Setta()
{
    EditCollo->clear();
    // With no pallet, both captions show empty values instead of failing.
    const TRiposizColliPalletResponse *pallet = RiposizColliClassOwner->Sessione().Pallet.get();
    const QString depositante = pallet ? pallet->FDepositante : QString();
    const QString segnaPallet = pallet ? pallet->FSegnaPallet : QString();
    const QString sep = QStringLiteral(": ");
    LabelDepositante->setText(CaptionText(situation, 3, QStringLiteral("Dep."), sep, depositante));
    LabelPallet->setText(CaptionText(situation, 4, QStringLiteral("Pallet"), sep, segnaPallet));
    // Clearing the list lets packages moved on an earlier visit be moved again.
    GridColli->clear();
    ButtonContatore->setValue(0);
}

void TRiposizColliColliForm::EditColloKeyUp()
{
    const QString code = EditCollo->text();
    // Checked before the pallet and the host, so a repeat costs no request and the edit is cleared
    // for the next scan.
    if (GridColli->contains(code)) {
        EditCollo->clear();
        ShowInfoMessage(this, TranslateText(situation, 2, QStringLiteral("Collo già sparato")));
        return;
    }
    const TRiposizColliPalletResponse *pallet = RiposizColliClassOwner->Sessione().Pallet.get();
    if (!pallet) {
        // A package is moved onto a pallet or not at all: start again from the pallet.
        RiposizColliClassOwner->SituazioneRiposizColliPallet();
        return;
    }
    // Example: pallet P1 with Codice K and a package scan C9 send SegnaPallet P1, CodicePallet K
    // and Barcode C9.
    TRiposizColliColliRequest request;
    request.FSegnaPallet = pallet->FSegnaPallet;
    request.FCodicePallet = pallet->FCodice;
    request.FBarcode = code;
    request.FClienteDepositante = pallet->FDepositante;
    request.FPosizione = pallet->FPosizione;
    request.FLottoObbligatorio = pallet->FLottoObbligatorio;
    const auto answer = PostScan<TRiposizColliColliResponse>(TRiposizColliColliRequest::endpoint, request);
    // ScanAccepted handles refusals; a refused package is neither counted nor listed, so it can be
    // scanned again.
    if (!ScanAccepted(answer.get(), EditCollo, this))
        return;
    // Example: accepting C9 on P1 writes "Collo C9 sul pallet P1" as the last-scan line, adds 1 to
    // the counter and puts C9 in the list.
    RiposizColliClassOwner->UltimaLettura(LastScanText(situation, 51, QStringLiteral("Collo %s sul pallet %s"),
                                                       {code, request.FSegnaPallet}));
    ButtonContatore->increment();
    GridColli->insert(code);
    EditCollo->clear();
}

void TRiposizColliColliForm::ButtonContatoreClick()
{
    // The count starts again; the list stays and still refuses packages already moved.
    ButtonContatore->setTextColor(CounterButton::Green);
}

void TRiposizColliColliForm::ButtonModAssistitioClick()
{
    ShowBlockingMessage(this, QStringLiteral("Implementazione futura"));
}
