#pragma once

#include "PackingMessages.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// A list of carton lines (requested products, packed products, one carton's contents): every
// line holds a product.
using TDettagliCartone = QList<TDettaglioCartoneDTO>;

namespace Dettagli {
// Sum of the quantities; 0 for no lines.
qint32 TotQuantita(const TDettagliCartone &list);
// The first line of product (code and EAN), -1 when none.
qsizetype IndexOfProdotto(const TDettagliCartone &list, const TProdottoDTO &product);
// The first line whose code or EAN is barcode, -1 when none.
qsizetype IndexOfBarcode(const TDettagliCartone &list, const QString &barcode);
// Adds n to product's line, or appends a line of product with n.
void AddQta(TDettagliCartone &list, const TProdottoDTO &product, qint32 n);
// Takes n from product's line; the line goes when n reaches its quantity. No line: nothing.
void DelQta(TDettagliCartone &list, const TProdottoDTO &product, qint32 n);
} // namespace Dettagli

// The local bookkeeping of one picking: what the host requested, what is packed so far and in
// which cartons. Every article scan is judged here without asking the host; a refusal raises
// ETerminalError with the operator's text before anything changes.
class TPickingControl final
{
public:
    TPickingControl() = default;
    Q_DISABLE_COPY_MOVE(TPickingControl)

    // Starts a new picking from the host's answer: the requested quantity of each distinct
    // product summed over the proposed cartons, nothing packed, no carton. A picking with a
    // line without product or a carton without type is refused and the current one kept.
    void Initialize(const TPickingDTO &picking);
    // Opens a carton of type tipo and makes it the current one.
    void AddCartone(const TTipoCartoneDTO &tipo);
    // Removes the current carton; the last one left becomes current. The packed quantities stay
    // as they are: only an empty carton may be removed.
    void DelCartone();
    // Both return the product the barcode named.
    TProdottoDTO AddProdotto(const QString &barcode, qint32 qta);
    TProdottoDTO DelProdotto(const QString &barcode, qint32 qta);
    // Every requested product with a positive quantity is packed in full.
    bool IsCompleto() const;

    const QString &Barcode() const { return FBarcode; }
    const TDettagliCartone &ProdottiRichiesti() const { return FProdottiRichiesti; }
    const TDettagliCartone &ProdottiComposizione() const { return FProdottiComposizione; }
    const std::vector<std::unique_ptr<TCartoneDTO>> &Cartoni() const { return FCartoni; }
    const TCartoneDTO *CartoneCorrente() const { return FCartoneCorrente; }
    // Deep copies of the cartons, in opening order, as the confirmation sends them.
    QList<TCartoneDTO> CopiaCartoni() const;

private:
    QString FBarcode;
    TDettagliCartone FProdottiRichiesti;
    TDettagliCartone FProdottiComposizione;
    std::vector<std::unique_ptr<TCartoneDTO>> FCartoni;
    TCartoneDTO *FCartoneCorrente = nullptr;
};
