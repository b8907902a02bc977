/*
 * Shows, in its own window, the cartons of one list that still have to go out. Every show
 * requested by the program empties the table and asks the host again, so showing the window again
 * refreshes it. The table cannot be edited and selects whole rows.
 */
#include "TUscitaColliInterrogaListaForm.h"

#include "Guard.h"
#include "FormTranslations.h"
#include "GoodsOutMessages.h"
#include "HandHeld.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"
#include "Situations.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>

TUscitaColliInterrogaListaForm::TUscitaColliInterrogaListaForm(QWidget *owner, const QString &lista)
    : QWidget(owner, Qt::Window), Lista(lista)
{
    setObjectName(QStringLiteral("UscitaColliInterrogaListaForm"));
    setWindowTitle(QStringLiteral("UscitaColliInterrogaLista"));
    resize(HandHeld::WorkflowWindow);

    ScreenLayout column(this, QMargins(6, 6, 6, 6));
    column.heading("LabelCartoniInSospeso", QStringLiteral("Cartoni in sospeso da far uscire:"),
                   Qt::AlignLeft | Qt::AlignVCenter);

    FCartoni = new QStandardItemModel(0, 3, this);
    FCartoni->setHorizontalHeaderLabels(
        {QStringLiteral("CARTONE"), QStringLiteral("POSIZ"), QStringLiteral("PALLET")});
    GridCartoni = new QTableView(this);
    GridCartoni->setObjectName(QStringLiteral("GridCartoni"));
    GridCartoni->setModel(FCartoni);
    GridCartoni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCartoni->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCartoni->verticalHeader()->hide();
    SetCodeRows(GridCartoni);
    GridCartoni->horizontalHeader()->resizeSection(0, 160);
    GridCartoni->horizontalHeader()->resizeSection(1, 100);
    GridCartoni->horizontalHeader()->resizeSection(2, 60);
    column.addRow(GridCartoni, 1);
    ButtonChiudi = column.textButton("ButtonChiudi", QStringLiteral("Chiudi"));
    ConnectClick(ButtonChiudi, this, [this] { close(); });
}

void TUscitaColliInterrogaListaForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore after minimising. Only
    // shows requested by the program query the host.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TUscitaColliInterrogaListaForm::FormShow()
{
    // The old rows are removed first, so a failed or missing answer leaves the table empty rather
    // than stale.
    FCartoni->removeRows(0, FCartoni->rowCount());
    TUscitaColliListaRequest request;
    request.FLista = Lista;
    const auto answer = PostScan<TUscitaColliInterrogaListaResponse>(TUscitaColliListaRequest::interrogaLista, request);
    if (answer && answer->isSuccess()) {
        // Each entry goes in before the one shown before it: the host's last entry is on top.
        for (const TUscitaColliInterrogaListaColloResponse &collo : answer->FColli) {
            QList<QStandardItem *> row;
            for (const QString &text : {collo.FCartone, collo.FPosiz, collo.FPallet}) {
                auto *item = new QStandardItem(text);
                item->setTextAlignment(Qt::AlignCenter);
                row.append(item);
            }
            // Example: the host sends A, B, C, and the table ends up showing C, B, A from the top.
            FCartoni->insertRow(0, row);
        }
    }
    // Translations are loaded after the rows are in, whatever the host answered.
    LoadFormTranslations(this, Situazioni::UscitaColliInterrogaLista, Situazioni::Progetto);
}
