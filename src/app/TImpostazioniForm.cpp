#include "TImpostazioniForm.h"

#include "BackKey.h"
#include "BlockingMessage.h"
#include "FormTranslations.h"
#include "Guard.h"
#include "HandHeld.h"
#include "HostProbe.h"
#include "ScreenLayout.h"
#include "SettingsStore.h"
#include "SettingValueValidator.h"
#include "Situations.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
const QString urlKey = QStringLiteral("Url");
const QString noCrKey = QStringLiteral("TerminaleNoCR");
} // namespace

TImpostazioniForm::TImpostazioniForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // Created top to bottom: the translation dump lists the controls in that order.
    ScreenLayout screen = ScreenLayout::shellScreen(this, QStringLiteral("Impostazioni"));

    screen.textLabel("LabelUrl", QStringLiteral("Url"));
    EditRestUrl = screen.touchEdit("EditRestUrl");
    EditRestUrl->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    EditRestUrl->setValidator(new SettingValueValidator(EditRestUrl));
    screen.addSpacing(8);
    CheckTerminaleNoCR = new QCheckBox(QStringLiteral("Terminale No CR"), this);
    CheckTerminaleNoCR->setObjectName(QStringLiteral("CheckTerminaleNoCR"));
    SetTouchIndicator(CheckTerminaleNoCR);
    CheckTerminaleNoCR->setMinimumHeight(HandHeld::Height::CheckBox);
    // Only as wide as box and text: a touch beside the text would not toggle it.
    screen.addRow(CheckTerminaleNoCR, 0, Qt::AlignLeft);
    screen.addSpacing(16);
    // Right under the fields, where an on-screen keyboard does not cover it.
    ConnectClick(screen.touchButton("ButtonSalva", QStringLiteral("Salva")), this, &TImpostazioniForm::ButtonSalvaClick);
    screen.addStretch();
    // The screen has no "Annulla": the back key closes it unsaved, as closing the window does.
    OnBackKey(this, [this] { close(); });
}

void TImpostazioniForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a restore), not from being opened.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TImpostazioniForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Off the screen before the opener hears of it: the main menu answers with a blocking
    // message box, which must not sit over the screen that was just closed.
    hide();
    Guarded([this] { FormClose(); });
}

void TImpostazioniForm::FormShow()
{
    EditRestUrl->setText(ReadSetting(urlKey));
    CheckTerminaleNoCR->setChecked(ReadSetting(noCrKey) == QStringLiteral("1"));
    // This is the screen that repairs a wrong or unreachable host address: a host that cannot
    // give its texts leaves them Italian rather than stand in the way with an error.
    try {
        LoadFormTranslations(this, Situazioni::Impostazioni, Situazioni::Progetto);
    } catch (const ETerminalError &) {
    }
}

void TImpostazioniForm::FormClose()
{
    if (OnImpostazioniCallback)
        OnImpostazioniCallback();
}

void TImpostazioniForm::ButtonSalvaClick()
{
    // A new address is tried before it is saved, with the channel's usual blocking call; one
    // that does not answer may still be saved, so a terminal can be set up before its host is.
    const QString address = EditRestUrl->text();
    QString answered;
    if (!address.isEmpty() && address != ReadSetting(urlKey)) {
        try {
            answered = QStringLiteral("L'host ha risposto in %1 ms.\n").arg(ProbeHost(address).count());
        } catch (const ETerminalError &e) {
            AskYesNo(this, QStringLiteral("L'host non risponde: %1\n\nSalvare comunque l'indirizzo?").arg(e.text()), true,
                     [this](TModalResult result) {
                         if (result == mrYes)
                             Salva({});
                     });
            return;
        }
    }
    Salva(answered);
}

void TImpostazioniForm::Salva(const QString &answered)
{
    WriteSetting(urlKey, EditRestUrl->text());
    WriteSetting(noCrKey, CheckTerminaleNoCR->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ShowBlockingMessage(this, answered + QStringLiteral("Impostazioni salvate. Consigliato riavviare app se già loggati."));
    close();
}
