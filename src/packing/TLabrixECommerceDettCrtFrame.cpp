/*
 * Lets the operator browse the cartons of the picking. A combo lists each carton with its number,
 * model and total quantity, and the list below shows the lines of the chosen one. Update refills
 * the combo from the session and selects the first carton. Any later change of selection in the
 * combo calls ComboCrtChange, which redraws the list.
 */
#include "TLabrixECommerceDettCrtFrame.h"

#include "Guard.h"
#include "HandHeld.h"
#include "ScreenLayout.h"
#include "TDettCrtFrame.h"
#include "TLabrixECommerceSession.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TLabrixECommerceDettCrtFrame::TLabrixECommerceDettCrtFrame(QWidget *parent, TLabrixECommerceSession *session)
    : TLabrixECommerceFrame(parent, "LabrixECommerceDettCrtFrame", session), ComboCrt(new QComboBox(this)),
      DettCrtFrame(new TDettCrtFrame(this))
{
    ScreenLayout column(this, ScreenLayout::Spacing::Style);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Crt:"), this);
    label->setObjectName(QStringLiteral("LabelCrt"));
    ComboCrt->setObjectName(QStringLiteral("ComboCrt"));
    ComboCrt->setMinimumHeight(HandHeld::Height::Field);
    row->addWidget(label);
    row->addWidget(ComboCrt, 1);
    column.addRow(row);
    column.addRow(DettCrtFrame, 1);
    // Right under the list, which takes the room left.
    auto *chiudi = ScreenLayout::compactButton(this, "ButtonChiudi", QStringLiteral("Chiudi"));
    ConnectClick(chiudi, session, &TLabrixECommerceSession::Chiudi);
    column.addRow(chiudi);
    connect(ComboCrt, &QComboBox::currentIndexChanged, this,
            GuardedSlot(this, &TLabrixECommerceDettCrtFrame::ComboCrtChange));
}

void TLabrixECommerceDettCrtFrame::Update()
{
    // Signals are blocked while the combo is refilled, so clear and addItem do not call
    // ComboCrtChange at each step. It is called once at the end instead.
    const QSignalBlocker filling(ComboCrt);
    ComboCrt->clear();
    const auto &cartoni = Session()->Cartoni();
    for (size_t i = 0; i < cartoni.size(); ++i)
        ComboCrt->addItem(QStringLiteral("%1. %2 (%3)")
                              .arg(i + 1)
                              .arg(cartoni[i]->Modello())
                              .arg(Dettagli::TotQuantita(cartoni[i]->FDettagli)));
    // With no cartons the index is -1, and ComboCrtChange then leaves the list empty.
    ComboCrt->setCurrentIndex(cartoni.empty() ? -1 : 0);
    ComboCrtChange(ComboCrt->currentIndex());
}

void TLabrixECommerceDettCrtFrame::ComboCrtChange(int index)
{
    DettCrtFrame->Clear();
    const auto &cartoni = Session()->Cartoni();
    // The index is -1 when the combo is empty. The bounds check also covers an index beyond the
    // cartons the session now has.
    if (index >= 0 && size_t(index) < cartoni.size())
        DettCrtFrame->Add(cartoni[size_t(index)]->FDettagli);
}
