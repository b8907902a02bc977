/*
 * The carton-type frame has a scan field sent to ScanTipoCartone, labels for the host's proposed
 * model and the picking's total units, and buttons to go back and to close. Update refreshes the
 * labels and the Annulla button from the session each time the frame is shown.
 */
#include "TLabrixECommerceTipoCrtFrame.h"

#include "Guard.h"
#include "HandHeld.h"
#include "ScreenLayout.h"
#include "TLabrixECommerceSession.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A label with an object name and the terminal's text size, used below for both captions and
// values.
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    SetTextSize(label, HandHeld::Pt::Text);
    return label;
}

} // namespace

TLabrixECommerceTipoCrtFrame::TLabrixECommerceTipoCrtFrame(QWidget *parent, TLabrixECommerceSession *session)
    : TLabrixECommerceFrame(parent, "LabrixECommerceTipoCrtFrame", session)
{
    ScreenLayout column(this, ScreenLayout::Spacing::Style);
    column.heading("LabelTitolo", QStringLiteral("Scansionare un tipo cartone"));
    EditBarcode = column.compactScanEdit("EditBarcode");
    OnScan(EditBarcode, [this](const QString &code) { Session()->ScanTipoCartone(code); });
    auto *rows = new QFormLayout;
    LabelModelloCrt = namedLabel(this, "LabelModelloCrt");
    // The host's model name, however long, wraps within the screen's width.
    LabelModelloCrt->setWordWrap(true);
    // Plain text, so whatever the host sends as a model name is shown as it is and never read as
    // markup.
    LabelModelloCrt->setTextFormat(Qt::PlainText);
    LabelTotColli = namedLabel(this, "LabelTotColli");
    rows->addRow(namedLabel(this, "StaticModelloCrt", QStringLiteral("Modello proposto:")), LabelModelloCrt);
    rows->addRow(namedLabel(this, "StaticTotColli", QStringLiteral("Tot. colli:")), LabelTotColli);
    column.addRow(rows);
    ButtonAnnulla = column.compactButton("ButtonAnnulla", QStringLiteral("Annulla"));
    ConnectClick(ButtonAnnulla, session, &TLabrixECommerceSession::Annulla);
    auto *chiudi = column.compactButton("ButtonChiudi", QStringLiteral("Chiudi"));
    ConnectClick(chiudi, session, &TLabrixECommerceSession::Chiudi);
    column.finish();
}

void TLabrixECommerceTipoCrtFrame::Update()
{
    LabelModelloCrt->setText(Session()->ModelloProposto());
    LabelTotColli->setText(QString::number(Session()->TotColli()));
    // The button shows only while a carton is open, the case in which Annulla can return to
    // packing it.
    ButtonAnnulla->setVisible(Session()->CartoneCorrente() != nullptr);
    EditBarcode->setFocus();
}
