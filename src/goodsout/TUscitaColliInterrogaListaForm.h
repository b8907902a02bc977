#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QStandardItemModel;
class QTableView;

// The cartons of a pick list still to go out, with their position and pallet, as the host
// lists them when the screen is shown (the last one on top).
class TUscitaColliInterrogaListaForm final : public QWidget
{
    Q_OBJECT

public:
    TUscitaColliInterrogaListaForm(QWidget *owner, const QString &lista);

    const QString Lista;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    QTableView *GridCartoni;
    QStandardItemModel *FCartoni;
    QPushButton *ButtonChiudi;
};
