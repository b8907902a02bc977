#include "TLabrixForm.h"

#include "BlockingMessage.h"
#include "CameraFactory.h"
#include "CounterButton.h"
#include "EnterKeyUp.h"
#include "FormTranslations.h"
#include "Guard.h"
#include "HandHeld.h"
#include "LastScanLine.h"
#include "LoadPrintInfo.h"
#include "ScanExchange.h"
#include "ScanFeedback.h"
#include "ScreenLayout.h"
#include "ScreenRelease.h"
#include "SettingsStore.h"
#include "Situations.h"
#include "TerminalError.h"
#include "TFormScan.h"
#include "TPrintQueue.h"
#include "TTermInfoForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

const QString colliSpeciali = QStringLiteral("COLLI SPECIALI");
constexpr QColor crimson{220, 20, 60};

// Codes the scanners read as "06..." are the host's "AHD..." shipments.
QString HostBarcode(const QString &code)
{
    return code.startsWith(QLatin1StringView("06")) ? QStringLiteral("AHD") + code.mid(2) : code;
}

// Whether a field filled without Enter holds a whole code: ten characters or more, or nine
// starting with "06".
bool IsCodiceCompleto(const QString &text)
{
    return text.size() >= 10 || (text.size() == 9 && text.startsWith(QLatin1StringView("06")));
}

} // namespace

TLabrixForm::TLabrixForm(QWidget *owner, TLabrixModo modo, bool controlloListaUscita,
                         std::chrono::milliseconds noCRDelay)
    : QWidget(owner, Qt::Window), FModo(modo), FListaUscitaFlag(controlloListaUscita),
      FListaUscitaDati(std::make_shared<TLabrixListaUscita>()), FNoCRTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("LabrixForm"));
    setWindowTitle(QStringLiteral("Labrix"));
    resize(HandHeld::ToolWindow);
    SetTextSize(this, HandHeld::Pt::Text);

    // Created top to bottom: the translation dump lists the controls in that order.
    ScreenLayout column(this, QMargins(12, 12, 12, 12), 8);
    // First, over the scan edit: the message panel rises only up to the edit.
    LabelUltimaLettura = column.lastScanLine();
    LabelTitolo = column.textLabel("LabelTitolo", QStringLiteral("Scansionare un barcode"));
    LabelTitolo->setWordWrap(true);

    auto *scanRow = new QHBoxLayout;
    EditBarcode = ScreenLayout::touchEdit(this, "EditBarcode");
    scanRow->addWidget(EditBarcode, 1);
    ButtonScan = new QToolButton(this);
    ButtonScan->setObjectName(QStringLiteral("ButtonScan"));
    ButtonScan->setText(QStringLiteral("Scan"));
    ButtonScan->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ButtonScan->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ButtonScan->setFocusPolicy(Qt::NoFocus);
    ButtonScan->setMinimumSize(HandHeld::ScanButton);
    scanRow->addWidget(ButtonScan);
    column.addRow(scanRow);

    CaptionGrid rows = column.valueRows();
    LabelSpediz = rows.addValue("StaticSpediz", QStringLiteral("Modello:"), "LabelSpediz");
    LabelEticTot = rows.addValue("StaticEticTot", QStringLiteral("Etic. tot.:"), "LabelEticTot");
    LabelEticGiaStamp = rows.addValue("StaticEticGiaStamp", QStringLiteral("Etic. già stamp.:"), "LabelEticGiaStamp");
    LabelEticDaStamp = rows.addValue("StaticEticDaStamp", QStringLiteral("Etic. da stamp.:"), "LabelEticDaStamp");
    ButtonContatore = new CounterButton(EditBarcode, this);
    ButtonContatore->setObjectName(QStringLiteral("ButtonContatore"));
    ButtonContatore->setTextColor(crimson);
    // Beside the counts of labels (rows 1 to 3).
    rows.addBeside(ButtonContatore, 1, 3);
    LabelPickListNum = rows.addValue("StaticPickListNum", QStringLiteral("Pick. list. num.:"), "LabelPickListNum");
    LabelOrderNum = rows.addValue("StaticOrderNum", QStringLiteral("Order num.:"), "LabelOrderNum");
    LabelCrtNum = rows.addValue("StaticCrtNum", QStringLiteral("Crt. Num.:"), "LabelCrtNum");
    column.addStretch(1);
    ButtonChiudi = column.textButton("ButtonChiudi", QStringLiteral("Chiudi"));

    ConnectClick(ButtonScan, this, &TLabrixForm::ButtonScanClick);
    ConnectClick(ButtonChiudi, this, &TLabrixForm::ButtonChiudiClick);
    OnEnterKeyUp(EditBarcode, [this] { EditBarcodeKeyUp(); });
    connect(EditBarcode, &QLineEdit::textChanged, this, GuardedSlot(this, &TLabrixForm::EditBarcodeChangeTracking));
    FNoCRTimer->setObjectName(QStringLiteral("TimerNoCR"));
    FNoCRTimer->setSingleShot(true);
    FNoCRTimer->setInterval(noCRDelay);
    connect(FNoCRTimer, &QTimer::timeout, this, GuardedSlot(this, &TLabrixForm::StampaSenzaInvio));

    if (FModo == TLabrixModo::lbmStandard) {
        FTerminaleNoCR = ReadSetting(QStringLiteral("TerminaleNoCR")) == u"1";
    } else {
        // Albaran codes always end with Enter, whatever the scanner is set to.
        LabelTitolo->setText(QStringLiteral("Scansionare un barcode Norbo"));
    }
}

TLabrixForm::~TLabrixForm() = default;

void TLabrixForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no new opening.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TLabrixForm::FormShow()
{
    ResetContatore();
    EditBarcode->setFocus();
    // After the mode's title is set, so a translated title replaces it.
    if (!std::exchange(FTextsLoaded, true))
        LoadFormTranslations(this, Situazioni::Labrix, Situazioni::Progetto);
}

void TLabrixForm::EditBarcodeKeyUp()
{
    if (FTerminaleNoCR)
        return;
    StampaCampo(EditBarcode->text());
}

void TLabrixForm::EditBarcodeChangeTracking(const QString &text)
{
    // Each qualifying change starts the wait again, so the code is read once, when the
    // scanner has finished typing it.
    if (FTerminaleNoCR && IsCodiceCompleto(text))
        FNoCRTimer->start();
}

void TLabrixForm::StampaSenzaInvio()
{
    // A code read without Enter is a scan all the same.
    ScanInProgress scan(EditBarcode);
    // The field may have changed since the wait began: an empty or partial code is no scan.
    const QString text = EditBarcode->text();
    if (IsCodiceCompleto(text))
        StampaCampo(text);
}

void TLabrixForm::StampaCampo(const QString &code)
{
    if (!code.isEmpty()) {
        try {
            EnsurePrintInfo();
            StampaBarcode(code);
        } catch (const ETerminalError &e) {
            ShowErrore(e.text());
        }
    }
    EditBarcode->clear();
    EditBarcode->setFocus();
}

void TLabrixForm::EnsurePrintInfo()
{
    if (!FMorvelWayPrintInfo)
        FMorvelWayPrintInfo = RequirePrintInfo();
}

void TLabrixForm::StampaBarcode(const QString &code)
{
    TLabrixStampaRequest request;
    request.FModo = LabrixModoText(FModo);
    request.FBarcode = HostBarcode(code);
    request.FMorvelWayPrintInfo.Assign(*FMorvelWayPrintInfo);
    if (FListaUscitaFlag) {
        request.FControlloListaUscita = true;
        request.FListaUscita.Assign(FListaUscitaDati.get());
    }
    const std::unique_ptr<TLabrixStampaResponse> answer =
        PostScan<TLabrixStampaResponse>(TLabrixStampaRequest::endpoint, request);
    if (!answer)
        throw ETerminalError(NoAnswerText());
    bool isNumber = false;
    const int status = answer->FStatus.toInt(&isNumber);
    if (!isNumber)
        throw ETerminalError(QStringLiteral("Stato della risposta non valido: \"%1\"").arg(answer->FStatus));
    if (status == 0)
        throw ETerminalError(answer->FMessaggio);
    if (status != 1) {
        // Neither printed nor refused: nothing to read in a message, but the line says it.
        ReportScanOutcome(ScanOutcome::NotDone);
        LabelUltimaLettura->Show(request.FBarcode + QStringLiteral(": ") + NessunaStampaText(answer->FMessaggio));
        return;
    }

    IncContatore();
    // An answer without shipment data still printed: the labels show nothing rather than zeros.
    const TLabrixInfo info = answer->FInfo.value_or(TLabrixInfo());
    auto count = [&](qint32 n) { return answer->FInfo && !IsColliSpeciali() ? QString::number(n) : QString(); };
    setLabel(LabelSpediz, info.FSpedizione);
    setLabel(LabelEticTot, count(info.FEtichetteTotali));
    setLabel(LabelEticGiaStamp, count(info.FEtichetteStampate));
    setLabel(LabelEticDaStamp, count(info.FEtichetteDaStampare));
    if (FListaUscitaFlag)
        FListaUscitaDati->Assign(answer->FListaUscita ? &*answer->FListaUscita : nullptr);
    setLabel(LabelPickListNum, info.FPickingListNumber);
    setLabel(LabelOrderNum, info.FOrderNumber);
    setLabel(LabelCrtNum, info.FCrtNumber);
    QString printed =
        LastScanText(Situazioni::Labrix, 50, QStringLiteral("Etichetta stampata: %s"), {request.FBarcode});
    if (!info.FSpedizione.isEmpty())
        printed += QStringLiteral(" (") + info.FSpedizione + u')';
    LabelUltimaLettura->Show(printed);
}

void TLabrixForm::setLabel(QLabel *label, const QString &text)
{
    label->setText(text);
    // The next scan's host call blocks the screen: show the answer before it.
    label->repaint();
}

void TLabrixForm::ShowErrore(const QString &text)
{
    // One error window at a time: the newest replaces the one still up.
    ReplaceWindow(FTermInfoForm, [&] {
        auto *message = new TTermInfoForm(this);
        message->LabelInfo()->setText(text);
        return message;
    });
}

bool TLabrixForm::IsColliSpeciali() const
{
    return LabelSpediz->text() == colliSpeciali;
}

void TLabrixForm::ResetContatore()
{
    ButtonContatore->setValue(0);
}

void TLabrixForm::IncContatore()
{
    ButtonContatore->increment();
}

void TLabrixForm::ButtonScanClick()
{
    std::unique_ptr<ICameraSource> camera = CreateCameraSource();
    if (!camera) {
        // Scanning goes through the scanner's keys only.
        ShowBlockingMessage(this, QStringLiteral("Funzionalità non disponibile: nessuna fotocamera su questo terminale"));
        return;
    }
    try {
        EnsurePrintInfo();
    } catch (const ETerminalError &e) {
        ShowErrore(e.text());
        return;
    }
    OpenScan(std::move(camera));
}

void TLabrixForm::OpenScan(std::unique_ptr<ICameraSource> camera)
{
    // The scanner opened before goes with its list; its prints still in flight find no one.
    ReplaceWindow(FFormScan, [&] {
        return new TFormScan(this, std::move(camera), FModo, *FMorvelWayPrintInfo, FListaUscitaDati, FListaUscitaFlag);
    });
}

void TLabrixForm::ButtonChiudiClick()
{
    // Hidden, not released: the checks menu releases it when it opens the next one.
    close();
}
