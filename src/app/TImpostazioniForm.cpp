#include "TImpostazioniForm.h"

#include "BlockingMessage.h"
#include "HeaderBar.h"
#include "SettingsStore.h"
#include "Translations.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const QString urlKey = QStringLiteral("Url");
const QString noCrKey = QStringLiteral("TerminaleNoCR");
} // namespace

TImpostazioniForm::TImpostazioniForm(QWidget *parent)
    : QWidget(parent, Qt::Window), EditRestUrl(new QLineEdit(this)),
      CheckTerminaleNoCR(new QCheckBox(QStringLiteral("Terminale No CR"), this))
{
    setWindowTitle(QStringLiteral("Impostazioni"));
    resize(376, 608);
    QFont big = font();
    big.setPointSize(13);
    setFont(big);

    auto *labelUrl = new QLabel(QStringLiteral("Url"), this);
    labelUrl->setObjectName(QStringLiteral("LabelUrl"));
    EditRestUrl->setObjectName(QStringLiteral("EditRestUrl"));
    EditRestUrl->setMinimumHeight(44);
    EditRestUrl->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    CheckTerminaleNoCR->setObjectName(QStringLiteral("CheckTerminaleNoCR"));
    CheckTerminaleNoCR->setMinimumHeight(44);
    CheckTerminaleNoCR->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 26px; height: 26px; }"));
    auto *buttonSalva = new QPushButton(QStringLiteral("Salva"), this);
    buttonSalva->setObjectName(QStringLiteral("ButtonSalva"));
    buttonSalva->setMinimumHeight(56);
    connect(buttonSalva, &QPushButton::clicked, this, &TImpostazioniForm::ButtonSalvaClick);

    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(12, 16, 12, 12);
    fields->setSpacing(8);
    fields->addWidget(labelUrl);
    fields->addWidget(EditRestUrl);
    fields->addSpacing(8);
    // Only as wide as box and text: a touch beside the text would not toggle it.
    fields->addWidget(CheckTerminaleNoCR, 0, Qt::AlignLeft);
    fields->addSpacing(16);
    // Right under the fields, where an on-screen keyboard does not cover it.
    fields->addWidget(buttonSalva);
    fields->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderBar(QStringLiteral("Impostazioni"), this));
    layout->addLayout(fields);
}

void TImpostazioniForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a restore), not from being opened.
    if (!event->spontaneous())
        FormShow();
}

void TImpostazioniForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Off the screen before the opener hears of it: the main menu answers with a blocking
    // message box, which must not sit over the screen that was just closed.
    hide();
    FormClose();
}

void TImpostazioniForm::FormShow()
{
    EditRestUrl->setText(ReadSetting(urlKey));
    CheckTerminaleNoCR->setChecked(ReadSetting(noCrKey) == QStringLiteral("1"));
    LoadFormTranslations(this, 2, 532);
}

void TImpostazioniForm::FormClose()
{
    if (OnImpostazioniCallback)
        OnImpostazioniCallback();
}

void TImpostazioniForm::ButtonSalvaClick()
{
    WriteSetting(urlKey, EditRestUrl->text());
    WriteSetting(noCrKey, CheckTerminaleNoCR->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ShowBlockingMessage(this, QStringLiteral("Impostazioni salvate. Consigliato riavviare app se già loggati."));
    close();
}
