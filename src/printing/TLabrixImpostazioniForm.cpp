/*
 * Edits the print-target settings kept in the settings store. Four exclusive radio buttons pick
 * the configuration option 1 to 4, and only option 4 shows the panel of terminal fields. The
 * constructor fills the fields from the stored texts and then applies the stored option through
 * SetOpzConf, which also sets the panel's visibility. Salva writes the five fields and the option,
 * and closes only if every write succeeded. Annulla closes without writing.
 */
#include "TLabrixImpostazioniForm.h"

#include "Guard.h"
#include "ErrorDialog.h"
#include "FormTranslations.h"
#include "HandHeld.h"
#include "LoadPrintInfo.h"
#include "ScreenLayout.h"
#include "SettingValueValidator.h"
#include "SettingsStore.h"
#include "Situations.h"
#include "TerminalError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {

// The option is stored under keyOpzConf as decimal text, "1" to "4".
const QString keyServer = QStringLiteral("MorvelWayPrint_Server");
const QString keyUtente = QStringLiteral("MorvelWayPrint_Utente");
const QString keyDitta = QStringLiteral("MorvelWayPrint_Ditta");
const QString keyStampante1 = QStringLiteral("MorvelWayPrint_Stampante1");
const QString keyStampante2 = QStringLiteral("MorvelWayPrint_Stampante2");
const QString keyOpzConf = QStringLiteral("MorvelWayPrint_Opz_Conf");

// A bold caption whose object name is name.
QLabel *header(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    SetTouchIndicator(button);
    button->setMinimumHeight(HandHeld::Height::Option);
    return button;
}

} // namespace

TLabrixImpostazioniForm::TLabrixImpostazioniForm(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("LabrixImpostazioniForm"));
    setWindowTitle(QStringLiteral("Impostazioni Labrix"));
    // Each close, by either button, deletes the screen, so every opening builds a new one and
    // reads the stored settings again.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(HandHeld::ToolWindow);
    SetTextSize(this, HandHeld::Pt::Text);

    // Created top to bottom: the translation dump lists the controls in that order.
    ScreenLayout column(this, QMargins(12, 12, 12, 12), 6);
    LabelOpzConfHeader = header(this, "LabelOpzConfHeader", QStringLiteral("Conf. print from"));
    column.addRow(LabelOpzConfHeader);
    RadioOpzConf1 = radio(this, "RadioOpzConf1", QStringLiteral("Srv 1"));
    RadioOpzConf2 = radio(this, "RadioOpzConf2", QStringLiteral("Srv 2"));
    RadioOpzConf3 = radio(this, "RadioOpzConf3", QStringLiteral("Srv 3"));
    RadioOpzConf4 = radio(this, "RadioOpzConf4", QStringLiteral("Term"));
    // This is checked before the toggled connections are made, so no slot runs yet; the panel is
    // first set by SetOpzConf at the end of the constructor.
    RadioOpzConf1->setChecked(true);
    // Two to a row: with the terminal's fields under them the screen is full.
    auto *options = new QGridLayout;
    int at = 0;
    for (QRadioButton *button : {RadioOpzConf1, RadioOpzConf2, RadioOpzConf3, RadioOpzConf4}) {
        // Two to a row, from at: Srv 1 at (0,0), Srv 2 at (0,1), Srv 3 at (1,0), Term at (1,1).
        options->addWidget(button, at / 2, at % 2);
        ++at;
        // Both the button turned off and the one turned on fire. UpdateConfTermPanel recomputes
        // from GetOpzConf each time, so the panel ends up matching the final choice.
        connect(button, &QRadioButton::toggled, this, GuardedSlot(this, &TLabrixImpostazioniForm::UpdateConfTermPanel));
    }

    column.addRow(options);

    PanelConfTerm = new QWidget(this);
    PanelConfTerm->setObjectName(QStringLiteral("PanelConfTerm"));
    ScreenLayout panel(PanelConfTerm, QMargins(0, 8, 0, 0), 4);
    LabelConfTermHeader = header(PanelConfTerm, "LabelConfTermHeader", QStringLiteral("Impostazioni MorvelWayPrint"));
    panel.addRow(LabelConfTermHeader);
    // For the fields with numberPad set, the hint only asks for a digit keypad and does not reject
    // other characters.
    EditServer = addField(panel, "LabelServer", QStringLiteral("Server:"), "EditServer", false);
    EditUtente = addField(panel, "LabelUtente", QStringLiteral("Utente:"), "EditUtente", true);
    EditDitta = addField(panel, "LabelDitta", QStringLiteral("Ditta:"), "EditDitta", false);
    EditStampante1 = addField(panel, "LabelStampante1", QStringLiteral("Stampante 1 (BRT):"), "EditStampante1", true);
    EditStampante2 =
        addField(panel, "LabelStampante2", QStringLiteral("Stampante 2 (DHL/GLS):"), "EditStampante2", true);
    column.addRow(PanelConfTerm);
    column.addStretch(1);

    auto *bar = new QHBoxLayout;
    ButtonSalva = ScreenLayout::textButton(this, "ButtonSalva", QStringLiteral("Salva"));
    ButtonAnnulla = ScreenLayout::textButton(this, "ButtonAnnulla", QStringLiteral("Annulla"));
    bar->addWidget(ButtonSalva);
    bar->addStretch(1);
    bar->addWidget(ButtonAnnulla);
    column.addRow(bar);
    ConnectClick(ButtonSalva, this, &TLabrixImpostazioniForm::ButtonSalvaClick);
    ConnectClick(ButtonAnnulla, this, &TLabrixImpostazioniForm::ButtonAnnullaClick);

    // The raw texts, as stored: what was typed comes back as it was typed.
    EditServer->setText(ReadSetting(keyServer));
    EditUtente->setText(ReadSetting(keyUtente));
    EditDitta->setText(ReadSetting(keyDitta));
    EditStampante1->setText(ReadSetting(keyStampante1));
    EditStampante2->setText(ReadSetting(keyStampante2));
    // This comes last because UpdateConfTermPanel needs PanelConfTerm to exist.
    SetOpzConf(PrintConfigurationOption());
}

QLineEdit *TLabrixImpostazioniForm::addField(ScreenLayout &panel, const char *labelName, const QString &caption,
                                             const char *editName, bool numberPad)
{
    QLabel *label = panel.textLabel(labelName, caption);
    QLineEdit *edit = panel.fieldEdit(editName);
    // A line break could never be stored: such a paste is refused whole.
    edit->setValidator(new SettingValueValidator(edit));
    if (numberPad)
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
    label->setBuddy(edit);
    return edit;
}

void TLabrixImpostazioniForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar keeps its focus and texts.
    if (event->spontaneous())
        return;
    EditServer->setFocus();
    // std::exchange returns the old flag, so translations load once per screen, on the first real
    // show, over the texts set in the constructor.
    if (!std::exchange(FTextsLoaded, true))
        LoadFormTranslations(this, Situazioni::LabrixImpostazioni, Situazioni::Progetto);
}

void TLabrixImpostazioniForm::SetOpzConf(qint32 option)
{
    // Any value other than 2, 3 or 4, such as 0 or 7, selects Srv 1.
    switch (option) {
    case 2:
        RadioOpzConf2->setChecked(true);
        break;
    case 3:
        RadioOpzConf3->setChecked(true);
        break;
    case 4:
        RadioOpzConf4->setChecked(true);
        break;
    default:
        RadioOpzConf1->setChecked(true);
        break;
    }
    // setChecked on a button that is already checked emits no toggled, for example option 1 with
    // RadioOpzConf1 checked at construction, so the panel is updated explicitly here.
    UpdateConfTermPanel();
}

qint32 TLabrixImpostazioniForm::GetOpzConf() const
{
    // This checks from 4 down. If no button is checked, the result is 1.
    if (RadioOpzConf4->isChecked())
        return 4;
    if (RadioOpzConf3->isChecked())
        return 3;
    if (RadioOpzConf2->isChecked())
        return 2;
    return 1;
}

void TLabrixImpostazioniForm::UpdateConfTermPanel()
{
    // Hiding the panel keeps its fields' texts, so they are still saved.
    PanelConfTerm->setVisible(GetOpzConf() == 4);
}

void TLabrixImpostazioniForm::ButtonSalvaClick()
{
    try {
        // The terminal's fields are kept while a host configuration is chosen.
        WriteSetting(keyServer, EditServer->text());
        // If a later write throws, the keys written before it stay written.
        WriteSetting(keyUtente, EditUtente->text());
        WriteSetting(keyDitta, EditDitta->text());
        WriteSetting(keyStampante1, EditStampante1->text());
        WriteSetting(keyStampante2, EditStampante2->text());
        WriteSetting(keyOpzConf, QString::number(GetOpzConf()));
    } catch (const ETerminalError &e) {
        // The screen stays, with what was typed, so the operator can try again.
        ShowErrorDialog(e.text());
        return;
    }
    close();
}

void TLabrixImpostazioniForm::ButtonAnnullaClick()
{
    // Nothing is written, and because the screen is deleted on close, what was typed is lost.
    close();
}
