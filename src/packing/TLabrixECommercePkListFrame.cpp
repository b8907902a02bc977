#include "TLabrixECommercePkListFrame.h"

#include "Guard.h"
#include "TLabrixECommerceSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLabrixECommercePkListFrame::TLabrixECommercePkListFrame(QWidget *parent, TLabrixECommerceSession *session)
    : TLabrixECommerceFrame(parent, "LabrixECommercePkListFrame", session)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(addTitle(QStringLiteral("Scansionare una lavorazione")));
    EditBarcode = addScanEdit(this, [this](const QString &code) { Session()->ScanPkList(code); });
    layout->addWidget(EditBarcode);
    layout->addStretch(1);
    auto *chiudi = addButton(this, "ButtonChiudi", QStringLiteral("Chiudi"));
    ConnectClick(chiudi, session, &TLabrixECommerceSession::Chiudi);
    layout->addWidget(chiudi);
}

void TLabrixECommercePkListFrame::Update()
{
    EditBarcode->setFocus();
}
