/*
 * Runs the product-package step that both flows share. Setta shows the depositor, the pallet, the
 * document's entered cartons against expected, the session count on the counter button and the
 * last association made. In commerce mode it also asks for a new document once the document is
 * complete. Enter in the field posts the code with the pallet, the document's options and
 * Modalita. An accepted product-package is stored in the session, and the flow moves on through
 * SituazioneInColliBarcodeSpeed, which in commerce enters the package at once.
 */
#include "TInColliINuovoProdColloForm.h"

#include "Captions.h"
#include "CounterButton.h"
#include "DisplayLines.h"
#include "EnterKeyUp.h"
#include "Guard.h"
#include "HandHeld.h"
#include "InColliINuovoGeneric.h"
#include "InColliINuovoParti.h"
#include "LastScanLine.h"
#include "Localisation.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Situation whose texts 8 to 13 and 52 this page uses.
constexpr int testi = Situazioni::InColliINuovo;

} // namespace

TInColliINuovoProdColloForm::TInColliINuovoProdColloForm(QWidget *parent, IInColliINuovoClassGeneric *owner)
    : TFrame(parent, "InColliINuovoProdColloForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un codice INuovo"));
    EditProdCollo = step.scanEdit("EditProdCollo");
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelPallet = step.dataLabel("LabelPallet");
    // The counter sits beside the depositor and pallet. The count line and the last association go
    // below it, and the last association keeps HandHeld::Room::LastAssociation of height even when
    // empty.
    ButtonContatore = new CounterButton(EditProdCollo, this);
    ButtonContatore->setObjectName(QStringLiteral("ButtonContatore"));
    step.besideCounter({LabelDepositante, LabelPallet}, ButtonContatore);
    LabelNColli = step.dataLabel("LabelNColli");
    LabelUltimaAss = step.dataLabel("LabelUltimaAss");
    LabelUltimaAss->setMinimumHeight(HandHeld::Room::LastAssociation);
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    OnEnterKeyUp(EditProdCollo, [this] { EditProdColloKeyUp(); });
    ConnectClick(ButtonContatore, this, &TInColliINuovoProdColloForm::ButtonContatoreClick);
    ConnectClick(ButtonAnnulla, this, &TInColliINuovoProdColloForm::ButtonAnnullaClick);
}

// Needs both a document and a pallet; otherwise every label keeps its earlier text and the
// commerce completion check is skipped.
void TInColliINuovoProdColloForm::Setta()
{
    TFrame::Setta();
    const TSessioneInColliINuovo &sessione = InColliClassOwner->Sessione();
    if (!sessione.DocEntrata || !sessione.Pallet)
        return;
    const TInColliINuovoDocEntrataResponse &documento = *sessione.DocEntrata;
    // No space after this colon, unlike every other label of these steps.
    LabelDepositante->setText(CaptionText(testi, 8, QStringLiteral("Dep."), QStringLiteral(":"),
                                          documento.FCodiceDepositante));
    LabelPallet->setText(CaptionText(testi, 9, QStringLiteral("Pall."), QStringLiteral(": "), sessione.Pallet->FSegnaPallet));
    // A FContaColli of zero clears the line rather than showing 0. With 12 of 40, the default
    // reads "Tot. cart. scans.: 12 su 40 previsti", and text 10 receives the same two numbers as
    // arguments.
    if (documento.FContaColli != 0) {
        const QString conta = FormatCount(documento.FContaColli);
        const QString pezzi = FormatCount(documento.FNumeroPezzi);
        LabelNColli->setText(TranslateFormat(testi, 10, {conta, pezzi},
                                             QStringLiteral("Tot. cart. scans.: ") + conta + QStringLiteral(" su ") +
                                                 pezzi + QStringLiteral(" previsti")));
    } else {
        LabelNColli->clear();
    }
    ButtonContatore->setValue(documento.FContaColliSessione);

    // The last association needs the session's Collo and ProdottoAssociato and a non-empty package
    // barcode. The EAN is added only in commerce and only when it is non-empty. The three lines
    // are joined with a carriage return and passed through DisplayLines.
    const TInColliINuovoColliResponse *collo = sessione.Collo.get();
    const TInColliINuovoProdColResponse *prodotto = sessione.ProdottoAssociato.get();
    if (collo && prodotto && !collo->FCodiceABarre.isEmpty()) {
        const QString ean = commerce() && !prodotto->FBarcodeEAN.isEmpty()
                                ? QStringLiteral(" (") + prodotto->FBarcodeEAN + u')'
                                : QString();
        const QString cr(QChar(13));
        LabelUltimaAss->setText(DisplayLines(
            TranslateText(testi, 11, QStringLiteral("Ultima associazione conclusa")) + cr +
            CaptionText(testi, 12, QStringLiteral("Codice"), QStringLiteral(": "), prodotto->FCodice + ean) + cr +
            CaptionText(testi, 13, QStringLiteral("Collo"), QStringLiteral(": "), collo->FCodiceABarre)));
    } else {
        LabelUltimaAss->clear();
    }

    // This runs on every Setta in commerce mode, so returning here after a document that
    // DocumentoCompleto accepts brings up the new-document question.
    if (commerce() && DocumentoCompleto(documento))
        ChiediNuovoDocumento(this, InColliClassOwner);
}

// Pallet and document fields are copied only when present, and FBarcode16_InAggiunta and
// FOpzione20 pass through from the document answer unchanged. The last-scan line reads the answer
// before it moves into ProdottoCollo, which the package steps then read.
void TInColliINuovoProdColloForm::EditProdColloKeyUp()
{
    TSessioneInColliINuovo &sessione = InColliClassOwner->Sessione();
    TInColliInputProdColRequest request;
    request.FProdottoCollo = EditProdCollo->text();
    if (sessione.Pallet) {
        request.FSegnaPallet = sessione.Pallet->FSegnaPallet;
        request.FCodicePallet = sessione.Pallet->FCodice;
    }
    if (sessione.DocEntrata) {
        request.FClienteDepositante = sessione.DocEntrata->FCodiceDepositante;
        request.FBarcode16_InAggiunta = sessione.DocEntrata->FBarcode16_InAggiunta;
        request.FOpzione20 = sessione.DocEntrata->FOpzione20;
    }
    request.FModalita = Modalita;
    auto answer =
        PostScan<TInColliINuovoProdColResponse>(InColliEndpoint<TInColliInputProdColRequest>(InColliINuovo), request);
    if (!ScanAccepted(answer.get(), EditProdCollo, this))
        return;
    InColliClassOwner->UltimaLettura(LastScanText(testi, 52, QStringLiteral("Prodotto %s letto (ordine %s)"),
                                                  {answer->FCodice, answer->FOrdineCodice}));
    sessione.ProdottoCollo = std::move(answer);
    InColliClassOwner->SituazioneInColliBarcodeSpeed();
}

void TInColliINuovoProdColloForm::ButtonContatoreClick()
{
    // Only this screen's count starts again; the document's count is the host's.
    if (TInColliINuovoDocEntrataResponse *documento = InColliClassOwner->Sessione().DocEntrata.get())
        documento->FContaColliSessione = 0;
}

// Goes straight back to the document step, skipping the pallet step; the session keeps its
// document and pallet.
void TInColliINuovoProdColloForm::ButtonAnnullaClick()
{
    InColliClassOwner->SituazioneInColliDocEntrata();
}
