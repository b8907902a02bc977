/*
 * Placeholder-label window. Each code scanned into the edit, ended by Enter, either has its label
 * printed through the host or, with the advanced check box on, opens the pallet data screen for
 * it. The check box mirrors a terminal setting: it is read on each programmatic show with its
 * signals blocked, and written on each toggle. After a print the edit is cleared and gets the
 * focus back. A successful print puts its shipment number on the last-scan line.
 */
#include "TDummyLabelForm.h"

#include "EnterKeyUp.h"
#include "FormTranslations.h"
#include "GoodsOutMessages.h"
#include "Guard.h"
#include "HandHeld.h"
#include "LastScanLine.h"
#include "LoadPrintInfo.h"
#include "Localisation.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "ScreenRelease.h"
#include "SettingsStore.h"
#include "Situations.h"
#include "TInsDatiPalletForm.h"
#include "TTermInfoForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

// Key of the advanced-mode setting, stored as "1" or "0".
const QString opAvanzata = QStringLiteral("DummyLabelOpAvanzata");

} // namespace

TDummyLabelForm::TDummyLabelForm(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("DummyLabelForm"));
    setWindowTitle(QStringLiteral("DummyLabel"));
    resize(HandHeld::Screen);

    ScreenLayout step(this);
    // The last print's line, over the scan edit: the message panel rises only up to the edit.
    LabelUltima = step.lastScanLine("LabelUltima");
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Codice QRT"));
    EditCodice = step.scanEdit("EditCodice");
    CheckBoxOpAvanazata = new QCheckBox(QStringLiteral("Operatività avanzata"), this);
    CheckBoxOpAvanazata->setObjectName(QStringLiteral("CheckBoxOpAvanazata"));
    CheckBoxOpAvanazata->setFocusPolicy(Qt::NoFocus); // the focus stays in the scan edit
    SetTextSize(CheckBoxOpAvanazata, HandHeld::Pt::Data);
    SetTouchIndicator(CheckBoxOpAvanazata);
    step.addRow(CheckBoxOpAvanazata);
    ButtonChiudi = step.button("ButtonChiudi", QStringLiteral("Chiudi"));
    step.finish();

    OnEnterKeyUp(EditCodice, [this] { EditCodiceKeyUp(); });
    connect(CheckBoxOpAvanazata, &QCheckBox::toggled, this,
            GuardedSlot(this, &TDummyLabelForm::CheckBoxOpAvanazataToggled));
    ConnectClick(ButtonChiudi, this, [this] { close(); });
}

// The pallet data screen is a child: it goes with this screen.
TDummyLabelForm::~TDummyLabelForm() = default;

void TDummyLabelForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for instance when a minimised window is
    // restored, and leave the setting and the last-print line as they are.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TDummyLabelForm::FormShow()
{
    {
        // Showing the setting is not changing it.
        const QSignalBlocker blocker(CheckBoxOpAvanazata);
        // Any stored value other than "1", a missing setting included, leaves the box unchecked.
        CheckBoxOpAvanazata->setChecked(ReadSetting(opAvanzata) == u"1");
    }
    LabelUltima->Show(QString());
    EditCodice->setFocus();
    LoadFormTranslations(this, Situazioni::DummyLabel, Situazioni::Progetto);
}

void TDummyLabelForm::CheckBoxOpAvanazataToggled(bool checked)
{
    WriteSetting(opAvanzata, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void TDummyLabelForm::EditCodiceKeyUp()
{
    const QString codice = EditCodice->text();
    if (CheckBoxOpAvanazata->isChecked())
        ApriInsDatiPallet(codice);
    else
        StampaDummyLabel(codice);
}

void TDummyLabelForm::ApriInsDatiPallet(const QString &codice)
{
    // The pallet screen deletes itself on close, and the QPointer then reads null.
    ReplaceWindow(FInsDatiPallet, [&] { return new TInsDatiPalletForm(this, codice); });
    EditCodice->clear();
}

void TDummyLabelForm::StampaDummyLabel(const QString &codice)
{
    TLabrixStampaDummyLabelRequest request;
    request.FBarcode = codice;
    request.FMorvelWayPrintInfo.Assign(RequirePrintInfo());
    // An empty answer means the host never replied. On success the line reads, for example, "Ref.
    // Last print: 12345", with the caption translated under the label's object name.
    const auto answer = PostScan<TLabrixStampaDummyLabelResponse>(TLabrixStampaDummyLabelRequest::endpoint, request);
    // Cleared before any message, so the next scan starts from an empty edit whatever the outcome.
    EditCodice->clear();
    if (!answer)
        ShowInfoMessage(this, NoAnswerText());
    else if (!answer->isSuccess())
        ShowInfoMessage(this, answer->FMessaggio);
    else
        LabelUltima->Show(TranslateCaption(Situazioni::DummyLabel, LabelUltima->objectName(),
                                              QStringLiteral("Ref. Last print:")) +
                             u' ' + answer->FInfo.FShipmentNumber);
    EditCodice->setFocus();
}
