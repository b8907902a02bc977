#include "TImpostazioniForm.h"

#include "BackKey.h"
#include "BlockingMessage.h"
#include "CameraFactory.h"
#include "EnterKeyUp.h"
#include "FormTranslations.h"
#include "Guard.h"
#include "HandHeld.h"
#include "HostProbe.h"
#include "ScreenLayout.h"
#include "ProvisioningChanges.h"
#include "SettingsStore.h"
#include "SettingValueValidator.h"
#include "Situations.h"
#include "TConfermaConfigurazioneForm.h"
#include "TLeggiCodiceForm.h"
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
const QString savedText = QStringLiteral("Impostazioni salvate. Consigliato riavviare app se già loggati.");
} // namespace

TImpostazioniForm::TImpostazioniForm(QWidget *parent, TCodiciConfigurazione codici)
    : QWidget(parent, Qt::Window), FCodici(codici)
{
    // Created top to bottom: the translation dump lists the controls in that order.
    ScreenLayout screen = ScreenLayout::shellScreen(this, QStringLiteral("Impostazioni"));

    screen.textLabel("LabelUrl", QStringLiteral("Url"));
    EditRestUrl = screen.touchEdit("EditRestUrl");
    EditRestUrl->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    EditRestUrl->setValidator(new SettingValueValidator(EditRestUrl));
    // The wedge scanner types a provisioning code here, as into any box that has the focus.
    OnEnterKeyUp(EditRestUrl, [this] { EditRestUrlKeyUp(); });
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
    if (FCodici == TCodiciConfigurazione::Accettati) {
        screen.addSpacing(8);
        ConnectClick(screen.touchButton("ButtonLeggiCodice", QStringLiteral("Leggi codice QR")), this,
                     &TImpostazioniForm::ButtonLeggiCodiceClick);
    }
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
    ShowBlockingMessage(this, answered + savedText);
    close();
}

void TImpostazioniForm::ButtonLeggiCodiceClick()
{
    std::unique_ptr<ICameraSource> camera = CreateCameraSource();
    if (!camera) {
        ShowBlockingMessage(this, QStringLiteral("Nessuna fotocamera su questo terminale: leggere il codice con lo "
                                                 "scanner nella casella Url"));
        return;
    }
    auto *form = new TLeggiCodiceForm(this, std::move(camera), [this](const QString &code) { CodiceLetto(code); });
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void TImpostazioniForm::EditRestUrlKeyUp()
{
    // An address typed by hand goes on being saved with "Salva"; only a code is taken at once.
    // The scanner types it after the address the box shows.
    if (const QString code = ProvisioningCodeIn(EditRestUrl->text()); !code.isEmpty())
        CodiceLetto(code);
}

void TImpostazioniForm::CodiceLetto(const QString &code)
{
    // A code is no address: the box shows the stored one again.
    EditRestUrl->setText(ReadSetting(urlKey));
    if (FCodici == TCodiciConfigurazione::Rifiutati) {
        ShowBlockingMessage(this, QStringLiteral("Codice di configurazione non accettato qui: leggerlo dalle "
                                                 "impostazioni del login (con la password)"));
        return;
    }
    TProvisioningSettings settings;
    try {
        settings = ReadProvisioningCode(code);
    } catch (const ETerminalError &e) {
        ShowBlockingMessage(this, QStringLiteral("Codice di configurazione rifiutato, nessuna impostazione cambiata: ")
                                      + e.text());
        return;
    }
    const auto changes = std::make_shared<const TProvisioningChanges>(settings);
    if (changes->changes().isEmpty()) {
        ShowBlockingMessage(this, QStringLiteral("Il codice letto non cambia nessuna impostazione."));
        return;
    }
    auto *form = new TConfermaConfigurazioneForm(this, changes->changes(), [this, changes] {
        changes->apply();
        ShowBlockingMessage(this, savedText);
        close();
    });
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}
