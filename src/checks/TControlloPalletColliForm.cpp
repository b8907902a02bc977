/*
 * Runs the package step of the pallet check against the pallet held in the owner's session. Setta
 * shows that pallet and refills the grid from FRipresi, emptying it as it goes. It then sets the
 * counter to the grid's rows and starts the journal with the pallet as JSON. Each accepted new
 * code is counted, added to the grid and appended to the journal with its row. Fine sends every
 * row to the host; on a verdict the operator goes on to the next pallet or stays to scan more.
 */
#include "TControlloPalletColliForm.h"

#include "Guard.h"
#include "Captions.h"
#include "EnterKeyUp.h"
#include "IControlloPalletGeneric.h"
#include "Json.h"
#include "LastScanLine.h"
#include "Localisation.h"
#include "ModalResult.h"
#include "ScanExchange.h"
#include "ScannedCodesGrid.h"
#include "ScreenLayout.h"
#include "Situations.h"
#include "TControlloPalletMainForm.h"
#include "TTermInfoForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int situation = Situazioni::ControlloPallet;

} // namespace

TControlloPalletColliForm::TControlloPalletColliForm(QWidget *parent, IControlloPalletGeneric *owner)
    : TFrame(parent, "ControlloPalletColliForm"), ControlloPalletClassOwner(owner),
      FJournal(this, TControlloPalletMainForm::lavoro)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un collo sul pallet"));
    EditCollo = step.scanEdit("EditCollo");
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelPallet = step.dataLabel("LabelPallet");
    LabelCounter = step.dataLabel("LabelCounter");
    LabelCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shown until Setta writes scanned over expected.
    LabelCounter->setText(QStringLiteral("0/0"));
    GridColli = new ScannedCodesGrid(this);
    GridColli->setObjectName(QStringLiteral("GridColli"));
    step.addRow(GridColli);
    ButtonFine = step.button("ButtonFine", QStringLiteral("Fine"));
    step.finish();

    OnEnterKeyUp(EditCollo, [this] { EditColloKeyUp(); });
    ConnectClick(ButtonFine, this, &TControlloPalletColliForm::ButtonFineClick);
}

void TControlloPalletColliForm::Setta()
{
    EditCollo->clear();
    const TControlloPalletPalletResponse *pallet = ControlloPalletClassOwner->Sessione().Pallet.get();
    const QString sep = QStringLiteral(": ");
    LabelDepositante->setText(
        CaptionText(situation, 3, QStringLiteral("Depositante"), sep, pallet ? pallet->FDepositante : QString()));
    LabelPallet->setText(
        CaptionText(situation, 4, QStringLiteral("Pallet"), sep, pallet ? pallet->FBarcodePallet : QString()));
    GridColli->clear();
    // Taken with exchange, so a second Setta does not add the same entries again.
    const QList<JournalItem> ripresi = std::exchange(FRipresi, {});
    for (const JournalItem &collo : ripresi) {
        // Where the operator's selection had put it.
        GridColli->setCurrentIndex(GridColli->model()->index(collo.row, 0));
        GridColli->insert(collo.text);
    }
    // The count restarts from the grid, not from a stored total: three resumed rows show "3/" and
    // the expected total.
    TotaleColliSparati = qint32(GridColli->count());
    MostraContatore();
    if (pallet)
        FJournal.begin(ObjectToJsonString(*pallet).toUtf8(), ripresi);
}

void TControlloPalletColliForm::MostraContatore()
{
    const TControlloPalletPalletResponse *pallet = ControlloPalletClassOwner->Sessione().Pallet.get();
    // 3 scanned of 12 expected shows "3/12"; with no pallet in the session, the total reads 0.
    LabelCounter->setText(QString::number(TotaleColliSparati) + u'/'
                          + QString::number(pallet ? pallet->FTotaleColliPallet : 0));
}

void TControlloPalletColliForm::EditColloKeyUp()
{
    const QString code = EditCollo->text();
    // Duplicates are caught here, before the host is asked, so a repeated code is never sent or
    // counted twice.
    if (GridColli->contains(code)) {
        EditCollo->clear();
        ShowInfoMessage(this, TranslateText(situation, 2, QStringLiteral("Collo già sparato")));
        return;
    }
    const TControlloPalletPalletResponse *pallet = ControlloPalletClassOwner->Sessione().Pallet.get();
    if (!pallet) {
        // Packages are checked against a pallet or not at all: start again from the pallet.
        ControlloPalletClassOwner->SituazioneControlloPalletPallet();
        return;
    }
    TControlloPalletColloRequest request;
    request.FCollo = code;
    // The host's code of the pallet, not the barcode the screen shows.
    request.FPallet = pallet->FPallet;
    const auto answer =
        PostScan<TControlloPalletColloResponse>(TControlloPalletColloRequest::endpoint, request);
    // Refused or unanswered: nothing is counted, added or written to the journal.
    if (!ScanAccepted(answer.get(), EditCollo, this))
        return;
    ControlloPalletClassOwner->UltimaLettura(
        LastScanText(situation, 51, QStringLiteral("Collo %s controllato sul pallet %s"), {code, pallet->FBarcodePallet}));
    ++TotaleColliSparati;
    MostraContatore();
    GridColli->insert(code);
    // currentRow after the insert is the row the code went to; Setta puts the selection back there
    // when it resumes.
    FJournal.append({code, GridColli->currentRow()});
    EditCollo->clear();
}

QStringList TControlloPalletColliForm::InitializeColliFromClientDataSet() const
{
    return GridColli->rows();
}

void TControlloPalletColliForm::ButtonFineClick()
{
    EditCollo->clear();
    const TControlloPalletPalletResponse *pallet = ControlloPalletClassOwner->Sessione().Pallet.get();
    if (!pallet) {
        ControlloPalletClassOwner->SituazioneControlloPalletPallet();
        return;
    }
    TControlloPalletColloFineRequest request;
    // The grid's rows, in the order the grid holds them.
    request.FColli = InitializeColliFromClientDataSet();
    request.FPallet = pallet->FPallet;
    const auto answer = PostScan<TResponse>(TControlloPalletColloFineRequest::endpoint, request);
    if (!answer) {
        // No verdict: the list stays, so "Fine" can be pressed again.
        ShowInfoMessage(this, NoAnswerText());
        return;
    }
    if (answer->isSuccess()) {
        // The host has the list: whatever happens to the verdict, there is nothing to resume.
        FJournal.clear();
        auto *verdict = new TTermInfoForm(
            this, [this](TModalResult result) { FineCallback(result); }, TMessageKind::Success);
        verdict->LabelInfo()->setText(answer->FMessaggio);
        verdict->show();
        return;
    }
    // On a refusal the journal stays, so the scans can still be resumed if the screen is left.
    AskYesNo(this, answer->FMessaggio, false, [this](TModalResult result) { FineCallback(result); });
}

void TControlloPalletColliForm::FineCallback(TModalResult result)
{
    // The verdict confirmed, or "Si" to a refused end: the next pallet. "No": the operator scans
    // the missing packages and presses "Fine" again.
    if (result == mrOk || result == mrYes)
        ControlloPalletClassOwner->SituazioneControlloPalletPallet();
}
