/*
 * Shows a carton's lines in a two-column list with no header and no tree decoration: the product
 * code stretches on the left, and the quantity is sized to its text and aligned right. Clear
 * empties the list and Add appends lines, so a caller that wants one carton's lines calls Clear
 * before Add. The list takes no focus and paints the selected row like any other, so it only
 * displays.
 */
#include "TDettCrtFrame.h"

#include "HandHeld.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

TDettCrtFrame::TDettCrtFrame(QWidget *parent) : QWidget(parent), FListView(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("DettCrtFrame"));
    FListView->setObjectName(QStringLiteral("ListView"));
    FListView->setColumnCount(2);
    FListView->setHeaderHidden(true);
    FListView->setRootIsDecorated(false);
    FListView->setFocusPolicy(Qt::NoFocus); // scans go on in the edit above
    FListView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FListView->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    FListView->header()->setStretchLastSection(false);
    // The selected line looks like the others: the list shows, it does not choose.
    QPalette pal = FListView->palette();
    pal.setColor(QPalette::Highlight, pal.color(QPalette::Base));
    pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Text));
    FListView->setPalette(pal);
    SetTextSize(FListView, HandHeld::Pt::Text);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FListView);
}

void TDettCrtFrame::Clear()
{
    FListView->clear();
}

void TDettCrtFrame::Add(const TDettagliCartone &details)
{
    // Repainting is held off while the items are added, so the list redraws once for the whole
    // batch rather than once per line.
    FListView->setUpdatesEnabled(false);
    for (const TDettaglioCartoneDTO &line : details) {
        auto *item = new QTreeWidgetItem(FListView);
        // A line the host sent without a product shows an empty code, because Prodotto() falls
        // back to an empty record.
        item->setText(0, line.Prodotto().FCodice);
        item->setText(1, QString::number(line.FQuantita));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    FListView->setUpdatesEnabled(true);
    if (FListView->topLevelItemCount() > 0) {
        FListView->setCurrentItem(FListView->topLevelItem(0));
        FListView->scrollToItem(FListView->topLevelItem(0));
    }
}
