/*
 * Builds the only step of the package check and handles each scan. Enter on the scan field clears
 * the old data and posts the code to the host. When the host accepts it, seven caption lines get
 * the answer and the owner screen gets the last-scan line. A refusal, or no answer, goes through
 * ScanAccepted; here the refusal text also goes into the result label, next to the message box.
 * Setta empties the field and every data label.
 */
#include "TControlloColliColloForm.h"

#include "Captions.h"
#include "ChecksMessages.h"
#include "EnterKeyUp.h"
#include "IControlloColliGeneric.h"
#include "LastScanLine.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"
#include "TTermInfoForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace {

// The situation used to look up this screen's captions and last-scan text.
constexpr int situation = Situazioni::ControlloColli;

} // namespace

TControlloColliColloForm::TControlloColliColloForm(QWidget *parent, IControlloColliGeneric *owner)
    : TFrame(parent, "ControlloColliColloForm"), ControlloColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un collo da verificare"));
    EditCollo = step.scanEdit("EditCollo");
    // Eight lines of the host's data, each of them long at times: they scroll rather than push
    // the button off the screen.
    auto *data = new QWidget;
    ScreenLayout lines(data, QMargins(), 8);
    LabelEsito = lines.dataLabel("LabelEsito");
    LabelDepositante = lines.dataLabel("LabelDepositante");
    LabelPallet = lines.dataLabel("LabelPallet");
    LabelUbicazione = lines.dataLabel("LabelUbicazione");
    LabelDataDocIn = lines.dataLabel("LabelDataDocIn");
    LabelNumDocIn = lines.dataLabel("LabelNumDocIn");
    LabelProdCollo = lines.dataLabel("LabelProdCollo");
    LabelDestinatario = lines.dataLabel("LabelDestinatario"); // code and company name, two lines
    // The stretch keeps the labels together at the top when they take less than the view's height.
    lines.addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollDati"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable with no horizontal bar: the data widget takes the view's width and scrolls only up
    // and down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(data);
    // Stretch factor 1: the scroll area takes the height the title and the field leave.
    step.addRow(scroll, 1);
    step.finish();
    OnEnterKeyUp(EditCollo, [this] { EditColloKeyUp(); });
}

void TControlloColliColloForm::Pulisci()
{
    // The title is not in the list, so it stays.
    for (QLabel *label : {LabelEsito, LabelDepositante, LabelPallet, LabelUbicazione, LabelDataDocIn, LabelNumDocIn,
                          LabelProdCollo, LabelDestinatario})
        label->clear();
}

void TControlloColliColloForm::Setta()
{
    EditCollo->clear();
    Pulisci();
}

void TControlloColliColloForm::EditColloKeyUp()
{
    TControlloColliRequest request;
    // Read before anything clears the field, and used again for the last-scan line.
    request.FCollo = EditCollo->text();
    // The previous package's data go before the host is asked.
    Pulisci();
    const auto answer = PostScan<TControlloColliResponse>(TControlloColliRequest::endpoint, request);
    if (!ScanAccepted(answer.get(), EditCollo, this,
                      [this](QWidget *frame, const QString &text) {
                          LabelEsito->setText(text);
                          ShowInfoMessage(frame, text);
                      }))
        return;
    // Each line is caption n of this situation, with its default text, then ": " and the host's
    // value.
    const QString sep = QStringLiteral(": ");
    LabelDepositante->setText(CaptionText(situation, 1, QStringLiteral("Depositante"), sep, answer->FDepositante));
    LabelPallet->setText(CaptionText(situation, 2, QStringLiteral("Pallet"), sep, answer->FPallet));
    LabelUbicazione->setText(CaptionText(situation, 3, QStringLiteral("Ubicazione"), sep, answer->FUbicazione));
    LabelDataDocIn->setText(CaptionText(situation, 4, QStringLiteral("Data doc in"), sep, answer->FDataDocIn));
    LabelNumDocIn->setText(CaptionText(situation, 5, QStringLiteral("Numero doc in"), sep, answer->FNumDocIn));
    LabelProdCollo->setText(CaptionText(situation, 6, QStringLiteral("Prodotto collo"), sep, answer->FProdottoCollo));
    // A line of its own for the company name (the label shows a line break, not a carriage return).
    LabelDestinatario->setText(CaptionText(situation, 7, QStringLiteral("Destinatario"), sep,
                                           answer->FDestinatario + u'\n' + answer->FDestinatarioRagSoc));
    // The host's message goes in the result line, above the data.
    LabelEsito->setText(answer->FMessaggio);
    // Text 50 with two placeholders: the scanned code and the host's pallet for it.
    ControlloColliClassOwner->UltimaLettura(LastScanText(situation, 50, QStringLiteral("Collo %s sul pallet %s"),
                                                         {request.FCollo, answer->FPallet}));
    // Only an accepted scan clears the field here; on a refusal EditCollo is handed to
    // ScanAccepted.
    EditCollo->clear();
}
