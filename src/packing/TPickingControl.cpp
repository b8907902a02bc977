/*
 * Keeps the packing state of one picking: the units required per product, the units packed so far
 * over all cartons, and the cartons with their contents. Initialize checks and sums the host's
 * picking and empties everything else. AddCartone and DelCartone move the current carton.
 * AddProdotto and DelProdotto check a unit against the requirement, then put it in or take it out.
 * Refusals throw ETerminalError and change nothing.
 */
#include "TPickingControl.h"

#include "TerminalError.h"

#include <algorithm>

namespace Dettagli {

// Sums signed quantities; an empty list gives 0.
qint32 TotQuantita(const TDettagliCartone &list)
{
    qint32 total = 0;
    for (const TDettaglioCartoneDTO &line : list)
        total += line.FQuantita;
    return total;
}

qsizetype IndexOfProdotto(const TDettagliCartone &list, const TProdottoDTO &product)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].Prodotto().Equals(product))
            return i;
    return -1;
}

// The first line whose product matches the scanned barcode wins; -1 when none does.
qsizetype IndexOfBarcode(const TDettagliCartone &list, const QString &barcode)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].Prodotto().Equals(barcode))
            return i;
    return -1;
}

// A list filled only through here keeps one line per product: adding 2 and then 3 of one product
// gives a single line of 5.
void AddQta(TDettagliCartone &list, const TProdottoDTO &product, qint32 n)
{
    if (const qsizetype i = IndexOfProdotto(list, product); i >= 0) {
        list[i].FQuantita += n;
        return;
    }
    TDettaglioCartoneDTO &line = list.emplace_back();
    line.FProdotto = product;
    line.FQuantita = n;
}

// An absent product is ignored. Taking at least the line's quantity removes the line: 3 from 5
// leaves 2, while 5 or 7 from 5 removes it.
void DelQta(TDettagliCartone &list, const TProdottoDTO &product, qint32 n)
{
    const qsizetype i = IndexOfProdotto(list, product);
    if (i < 0)
        return;
    if (n < list[i].FQuantita)
        list[i].FQuantita -= n;
    else
        list.removeAt(i);
}

} // namespace Dettagli

namespace {

[[noreturn]] void refuse(const QString &text)
{
    throw ETerminalError(text);
}

} // namespace

void TPickingControl::Initialize(const TPickingDTO &picking)
{
    TDettagliCartone richiesti;
    for (const TCartoneDTO &cartone : picking.FCartoni) {
        // A line without product could never be packed nor confirmed, a carton without type
        // would show no model: the host's picking is unusable, not to be guessed at.
        if (!cartone.FTipo)
            refuse(QStringLiteral("La lavorazione \"%1\" contiene un cartone senza tipo").arg(picking.FBarcode));
        for (const TDettaglioCartoneDTO &line : cartone.FDettagli) {
            if (!line.FProdotto)
                refuse(QStringLiteral("La lavorazione \"%1\" contiene una riga senza prodotto").arg(picking.FBarcode));
            // Lines of one product in different proposed cartons are summed into a single
            // requirement.
            Dettagli::AddQta(richiesti, *line.FProdotto, line.FQuantita);
        }
    }
    // Nothing could ever be packed or confirmed: the job could only be abandoned at its end.
    if (std::none_of(richiesti.cbegin(), richiesti.cend(), [](const TDettaglioCartoneDTO &line) { return line.FQuantita > 0; }))
        refuse(QStringLiteral("La lavorazione \"%1\" non contiene articoli da imballare").arg(picking.FBarcode));
    // Assigned only after every check passes, so a refused picking leaves the previous state
    // untouched.
    FBarcode = picking.FBarcode;
    FProdottiRichiesti = std::move(richiesti);
    FProdottiComposizione.clear();
    FCartoneCorrente = nullptr;
    FCartoni.clear();
}

void TPickingControl::AddCartone(const TTipoCartoneDTO &tipo)
{
    auto cartone = std::make_unique<TCartoneDTO>();
    cartone->FTipo = tipo;
    // The new carton becomes current; its address stays valid as the vector grows, because only
    // the unique_ptrs move.
    FCartoneCorrente = cartone.get();
    FCartoni.push_back(std::move(cartone));
}

void TPickingControl::DelCartone()
{
    const auto it = std::find_if(FCartoni.begin(), FCartoni.end(),
                                 [this](const std::unique_ptr<TCartoneDTO> &c) { return c.get() == FCartoneCorrente; });
    if (it != FCartoni.end())
        FCartoni.erase(it);
    // Whichever carton was removed, the last remaining one becomes current, or none.
    FCartoneCorrente = FCartoni.empty() ? nullptr : FCartoni.back().get();
}

TProdottoDTO TPickingControl::AddProdotto(const QString &barcode, qint32 qta)
{
    const qsizetype r = Dettagli::IndexOfBarcode(FProdottiRichiesti, barcode);
    if (r < 0)
        refuse(QStringLiteral("Articolo \"%1\" non riconosciuto o non richiesto").arg(barcode));
    const TProdottoDTO product = FProdottiRichiesti[r].Prodotto();
    const qint32 richiesti = FProdottiRichiesti[r].FQuantita;
    const qsizetype c = Dettagli::IndexOfProdotto(FProdottiComposizione, product);
    const qint32 prelevati = c < 0 ? 0 : FProdottiComposizione[c].FQuantita;
    if (prelevati == richiesti)
        refuse(QStringLiteral("Articolo \"%1\" già completamente evaso").arg(barcode));
    // With 3 required and 2 packed, a quantity of 1 is accepted and a quantity of 2 is refused
    // with the count already taken.
    if (prelevati + qta > richiesti) {
        if (prelevati == 0)
            refuse(QStringLiteral("Per questa lavorazione sono richieste %1 unità di \"%2\": non puoi aggiungerne %3")
                       .arg(richiesti)
                       .arg(barcode)
                       .arg(qta));
        refuse(QStringLiteral("Per questa lavorazione sono richieste %1 unità di \"%2\": %3 sono già state "
                              "prelevate, non puoi aggiungerne altre %4")
                   .arg(richiesti)
                   .arg(barcode)
                   .arg(prelevati)
                   .arg(qta));
    }
    // Packing needs a carton; the screens offer articles only once one is open.
    if (!FCartoneCorrente)
        refuse(QStringLiteral("Nessun cartone aperto: scansionare un tipo cartone"));
    Dettagli::AddQta(FCartoneCorrente->FDettagli, product, qta);
    Dettagli::AddQta(FProdottiComposizione, product, qta);
    return product;
}

TProdottoDTO TPickingControl::DelProdotto(const QString &barcode, qint32 qta)
{
    const qsizetype r = Dettagli::IndexOfBarcode(FProdottiRichiesti, barcode);
    if (r < 0)
        refuse(QStringLiteral("Articolo \"%1\" non riconosciuto o non richiesto").arg(barcode));
    const TProdottoDTO product = FProdottiRichiesti[r].Prodotto();
    const qsizetype c = Dettagli::IndexOfProdotto(FProdottiComposizione, product);
    if (c < 0)
        refuse(QStringLiteral("Articolo \"%1\" non presente in questo cartone").arg(barcode));
    const qint32 prelevati = FProdottiComposizione[c].FQuantita;
    // Checked against the count for the whole picking; if the current carton lacks the product,
    // DelQta leaves that carton alone.
    if (prelevati - qta < 0)
        refuse(QStringLiteral("In questo cartone ci sono %1 unità di \"%2\": non puoi rimuoverne %3")
                   .arg(prelevati)
                   .arg(barcode)
                   .arg(qta));
    if (FCartoneCorrente)
        Dettagli::DelQta(FCartoneCorrente->FDettagli, product, qta);
    Dettagli::DelQta(FProdottiComposizione, product, qta);
    return product;
}

bool TPickingControl::IsCompleto() const
{
    // Line by line rather than by totals: a line with a negative quantity would otherwise
    // make an unfinished picking add up.
    return std::all_of(FProdottiRichiesti.cbegin(), FProdottiRichiesti.cend(), [this](const TDettaglioCartoneDTO &r) {
        if (r.FQuantita <= 0)
            return true;
        const qsizetype c = Dettagli::IndexOfProdotto(FProdottiComposizione, r.Prodotto());
        return c >= 0 && FProdottiComposizione[c].FQuantita == r.FQuantita;
    });
}

// Copies each carton by value, in order of opening, for the confirmation request.
QList<TCartoneDTO> TPickingControl::CopiaCartoni() const
{
    QList<TCartoneDTO> copies;
    copies.reserve(qsizetype(FCartoni.size()));
    for (const auto &cartone : FCartoni)
        copies.append(*cartone);
    return copies;
}
