/*
 * The position step shows the pallet the session holds and turns the scanned position into a host
 * request. A 12-character label is converted to the short code; when it lacks a floor, a floor
 * dialog opens and the request waits for its callback. Codes of other lengths go as scanned. An
 * accepted answer is stored in the session, and the screen returns to the pallet step for the next
 * cycle.
 */
#include "TPosizPalletPosizForm.h"

#include "Captions.h"
#include "EnterKeyUp.h"
#include "Guard.h"
#include "IPosizPalletGeneric.h"
#include "LastScanLine.h"
#include "ModalResult.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"
#include "TTermInfo7Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int situation = Situazioni::PosizPallet;

// Accepts only ASCII 0 to 9, whereas QChar::isDigit would also take other scripts' digits.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

TPosizPalletPosizForm::TPosizPalletPosizForm(QWidget *parent, IPosizPalletGeneric *owner)
    : TFrame(parent, "PosizPalletPosizForm"), PosizPalletClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare una posizione"));
    EditPosiz = step.scanEdit("EditPosiz");
    Posizione_LabelDepositante = step.dataLabel("Posizione_LabelDepositante");
    Posizione_LabelPallet = step.dataLabel("Posizione_LabelPallet");
    Posizione_LabelPosizione = step.dataLabel("Posizione_LabelPosizione");
    Posizione_LabelColliPresenti = step.dataLabel("Posizione_LabelColliPresenti");
    Posizione_LabelColliAppartati = step.dataLabel("Posizione_LabelColliAppartati");
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    OnEnterKeyUp(EditPosiz, [this] { EditPosizKeyUp(); });
    ConnectClick(ButtonAnnulla, this, &TPosizPalletPosizForm::ButtonAnnullaClick);
}

// Empties the edit and fills the labels from the session's pallet; with no pallet the labels keep
// their previous text.
void TPosizPalletPosizForm::Setta()
{
    EditPosiz->clear();
    const TPosizPalletPalletResponse *pallet = PosizPalletClassOwner->Sessione().Pallet.get();
    if (!pallet)
        return;
    // This screen's captions have no space after the colon.
    const QString sep = QStringLiteral(":");
    Posizione_LabelDepositante->setText(CaptionText(situation, 2, QStringLiteral("Dep."), sep, pallet->FDepositante));
    Posizione_LabelPallet->setText(CaptionText(situation, 3, QStringLiteral("Pallet"), sep, pallet->FSegnaPallet));
    Posizione_LabelPosizione->setText(CaptionText(situation, 4, QStringLiteral("Pos. Corr."), sep, pallet->FPosizione));
    Posizione_LabelColliPresenti->setText(
        CaptionText(situation, 5, QStringLiteral("Colli pres."), sep, FormatCount(pallet->FColliPresenti)));
    Posizione_LabelColliAppartati->setText(
        CaptionText(situation, 6, QStringLiteral("Colli app."), sep, FormatCount(pallet->FColliAppartati)));
}

QString TPosizPalletPosizForm::UbiReplicaToScaffix(const QString &code)
{
    // Example: the label XXXX12345Y67 gives 123 + 6 + 45 = 123645; a shorter code yields only the
    // pieces that exist.
    return code.mid(4, 3) + code.mid(10, 1) + code.mid(7, 2);
}

void TPosizPalletPosizForm::EditPosizKeyUp()
{
    BarcodeScansionato = EditPosiz->text();
    if (BarcodeScansionato.size() == 12) {
        // The floor is asked for only when both of the last two characters are non-digits; one
        // digit among them is enough to convert at once.
        if (!isDigit(BarcodeScansionato[10]) && !isDigit(BarcodeScansionato[11])) {
            // The label carries no floor: the request is sent once the operator gives it.
            TermInfo7 = new TTermInfo7Form(this, [this](qint32 result) { OnTermInfo7Callback(result); });
            TermInfo7->show();
            return;
        }
        BarcodeScansionato = UbiReplicaToScaffix(BarcodeScansionato);
    }
    InviaRichiesta();
}

void TPosizPalletPosizForm::OnTermInfo7Callback(qint32 result)
{
    // If the dialog is refused, or is already destroyed (the QPointer is then null), nothing is
    // sent and the step is reset.
    if (result != mrYes || !TermInfo7) {
        Setta();
        return;
    }
    // Only the floor's first character enters the converted code.
    const QString floor = TermInfo7->EditPiano()->text();
    // The floor replaces characters 11 and 12 of the label; an empty floor leaves a 5-character
    // code.
    BarcodeScansionato = UbiReplicaToScaffix(BarcodeScansionato.left(10) + floor);
    InviaRichiesta();
}

void TPosizPalletPosizForm::InviaRichiesta()
{
    const TPosizPalletPalletResponse *pallet = PosizPalletClassOwner->Sessione().Pallet.get();
    if (!pallet) {
        // A position means nothing without its pallet: start again from the pallet.
        PosizPalletClassOwner->SituazionePosizPalletPallet();
        return;
    }
    // The request echoes the whole pallet answer back together with the new position.
    TPosizPalletPosizRequest request;
    request.FPosiz = BarcodeScansionato;
    request.FCodice = pallet->FCodice;
    request.FDepositante = pallet->FDepositante;
    request.FSegnapallet = pallet->FSegnaPallet;
    request.FPosizione = pallet->FPosizione;
    request.FColliPresenti = pallet->FColliPresenti;
    request.FColliAppartati = pallet->FColliAppartati;
    auto answer = PostScan<TPosizPalletPosizResponse>(TPosizPalletPosizRequest::endpoint, request);
    // A refused answer leaves the step as it is, with nothing stored.
    if (!ScanAccepted(answer.get(), EditPosiz, this))
        return;
    PosizPalletClassOwner->UltimaLettura(LastScanText(Situazioni::PosizPallet, 51,
                                                      QStringLiteral("Pallet %s posizionato in %s"),
                                                      {request.FSegnapallet, answer->FPosizione}));
    // Stored only after the last-scan line, which reads answer before the move empties it.
    PosizPalletClassOwner->Sessione().Posiz = std::move(answer);
    PosizPalletClassOwner->SituazionePosizPalletPallet();
}

void TPosizPalletPosizForm::ButtonAnnullaClick()
{
    // Goes back without a request; the session's pallet answer stays until the next pallet scan
    // replaces it.
    PosizPalletClassOwner->SituazionePosizPalletPallet();
}
