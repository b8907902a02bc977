#include "TLabrixECommerceTipoCrtFrame.h"

#include "Guard.h"
#include "HandHeld.h"
#include "TLabrixECommerceSession.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *namedLabel(QWidget *parent, const char *name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(HandHeld::Pt::Text);
    label->setFont(font);
    return label;
}

} // namespace

TLabrixECommerceTipoCrtFrame::TLabrixECommerceTipoCrtFrame(QWidget *parent, TLabrixECommerceSession *session)
    : TLabrixECommerceFrame(parent, "LabrixECommerceTipoCrtFrame", session)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(addTitle(QStringLiteral("Scansionare un tipo cartone")));
    EditBarcode = addScanEdit(this, [this](const QString &code) { Session()->ScanTipoCartone(code); });
    layout->addWidget(EditBarcode);
    auto *rows = new QFormLayout;
    LabelModelloCrt = namedLabel(this, "LabelModelloCrt");
    LabelTotColli = namedLabel(this, "LabelTotColli");
    rows->addRow(namedLabel(this, "StaticModelloCrt", QStringLiteral("Modello proposto:")), LabelModelloCrt);
    rows->addRow(namedLabel(this, "StaticTotColli", QStringLiteral("Tot. colli:")), LabelTotColli);
    layout->addLayout(rows);
    layout->addStretch(1);
    ButtonAnnulla = addButton(this, "ButtonAnnulla", QStringLiteral("Annulla"));
    ConnectClick(ButtonAnnulla, session, &TLabrixECommerceSession::Annulla);
    layout->addWidget(ButtonAnnulla);
    auto *chiudi = addButton(this, "ButtonChiudi", QStringLiteral("Chiudi"));
    ConnectClick(chiudi, session, &TLabrixECommerceSession::Chiudi);
    layout->addWidget(chiudi);
}

void TLabrixECommerceTipoCrtFrame::Update()
{
    LabelModelloCrt->setText(Session()->ModelloProposto());
    LabelTotColli->setText(QString::number(Session()->TotColli()));
    ButtonAnnulla->setVisible(Session()->CartoneCorrente() != nullptr);
    EditBarcode->setFocus();
}
