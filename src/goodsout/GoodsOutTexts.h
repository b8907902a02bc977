#pragma once

#include <QString>

class QLabel;
struct TUscitaColliListaResponse;

// The texts the goods-out steps show about the pick list, with the translations of the carton
// workflow's situation. Counts are plain decimals, as the host sends them.
namespace GoodsOutTexts {

// "Closed pallets: " and the count.
QString ClosedPallets(qint32 closedPallets);
// "Tot cartoni sparati: " ... " su " ...
QString TotCartoni(qint32 colliSpa, qint32 colliPres);
// As TotCartoni, then a carriage return and "della lista: " with the list.
QString TotCartoniDellaLista(qint32 colliSpa, qint32 colliPres, const QString &lista);

// The list's depositor, creation date and closed pallets, and its cartons out when there are any.
void ShowLista(const TUscitaColliListaResponse &lista, QLabel *labelDepositante, QLabel *labelLista,
               QLabel *labelClosedPallets, QLabel *labelCartoni);

// Sets label's text, a lone carriage return showing as a line break.
void SetLines(QLabel *label, const QString &text);

} // namespace GoodsOutTexts
