/*
 * Builds the goods-out texts about a pick list and shows them on the list step's labels. Each text
 * is looked up under the carton-out situation by its own number, with the values in order and a
 * fallback made from the same values. ShowLista fills four labels from one list response, giving
 * the depositor and the creation date captions through CaptionText.
 */
#include "GoodsOutTexts.h"

#include "Captions.h"
#include "DisplayLines.h"
#include "GoodsOutMessages.h"
#include "Localisation.h"
#include "Situations.h"

#include <QLabel>

namespace GoodsOutTexts {

namespace {
constexpr int situation = Situazioni::UscitaCartoni;
} // namespace

QString ClosedPallets(qint32 closedPallets)
{
    const QString n = QString::number(closedPallets);
    return TranslateFormat(situation, 7, {n}, QStringLiteral("Closed pallets: ") + n);
}

QString TotCartoni(qint32 colliSpa, qint32 colliPres)
{
    const QString spa = QString::number(colliSpa);
    const QString pres = QString::number(colliPres);
    // With colliSpa 12 and colliPres 40, the fallback reads "Tot cartoni sparati: 12 su 40".
    return TranslateFormat(situation, 6, {spa, pres}, QStringLiteral("Tot cartoni sparati: ") + spa + QStringLiteral(" su ") + pres);
}

QString TotCartoniDellaLista(qint32 colliSpa, qint32 colliPres, const QString &lista)
{
    const QString spa = QString::number(colliSpa);
    const QString pres = QString::number(colliPres);
    // The two lines are split by character 13, the carriage return that SetLines shows as a line
    // break.
    return TranslateFormat(situation, 3, {spa, pres, lista},
                           QStringLiteral("Tot cartoni sparati: ") + spa + QStringLiteral(" su ") + pres + QChar(13) +
                               QStringLiteral("della lista: ") + lista);
}

void ShowLista(const TUscitaColliListaResponse &lista, QLabel *labelDepositante, QLabel *labelLista,
               QLabel *labelClosedPallets, QLabel *labelCartoni)
{
    const QString sep = QStringLiteral(": ");
    labelDepositante->setText(CaptionText(situation, 4, QStringLiteral("Depositante"), sep, lista.FDepositante));
    labelLista->setText(CaptionText(situation, 5, QStringLiteral("Lista del"), sep, lista.FListaDataCreazione));
    labelClosedPallets->setText(ClosedPallets(lista.FClosedPallets));
    // Clearing first keeps the previous list's carton count off the label when this list has none
    // shot.
    labelCartoni->clear();
    // A count of zero or less leaves the label empty.
    if (lista.FColliSpa > 0)
        SetLines(labelCartoni, TotCartoni(lista.FColliSpa, lista.FColliPres));
}

void SetLines(QLabel *label, const QString &text)
{
    label->setText(DisplayLines(text));
}

} // namespace GoodsOutTexts
