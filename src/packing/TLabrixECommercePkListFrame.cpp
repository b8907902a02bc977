/*
 * The pick-list frame has a heading, a scan field that passes its text to the session's
 * ScanPkList, and a close button wired to Chiudi.
 */
#include "TLabrixECommercePkListFrame.h"

#include "Guard.h"
#include "ScreenLayout.h"
#include "TLabrixECommerceSession.h"

#include <QLineEdit>
#include <QPushButton>

TLabrixECommercePkListFrame::TLabrixECommercePkListFrame(QWidget *parent, TLabrixECommerceSession *session)
    : TLabrixECommerceFrame(parent, "LabrixECommercePkListFrame", session)
{
    ScreenLayout column(this, ScreenLayout::Spacing::Style);
    column.heading("LabelTitolo", QStringLiteral("Scansionare una lavorazione"));
    EditBarcode = column.compactScanEdit("EditBarcode");
    OnScan(EditBarcode, [this](const QString &code) { Session()->ScanPkList(code); });
    auto *chiudi = column.compactButton("ButtonChiudi", QStringLiteral("Chiudi"));
    ConnectClick(chiudi, session, &TLabrixECommerceSession::Chiudi);
    column.finish();
}

void TLabrixECommercePkListFrame::Update()
{
    // Nothing here is drawn from the session, so each showing only puts scanning back into the
    // field.
    EditBarcode->setFocus();
}
