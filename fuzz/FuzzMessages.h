/*
 * Declares answer classes of several shapes, each a TResponse whose jsonFields lists its own
 * fields and then appends TResponse's, and SameMessage overloads that compare two messages of one
 * class field by field. The generic SameMessage walks whatever jsonFields returns and recurses
 * through the overloads for texts, numbers, Booleans, text lists, optional records and lists of
 * records. A new answer class needs only jsonFields for its fields to be compared, nested records
 * and arrays included.
 */
#pragma once

#include "Json.h"
#include "Messages.h"
#include "PackingMessages.h"

#include <tuple>

// Answer classes of every shape the host sends: flat texts, nested records, arrays of texts,
// arrays of records (a packing picking: records inside arrays inside records), and numbers and
// Booleans.

struct TFuzzFlatResponse : TResponse
{
    QString FDescrizione;
    QString FUbicazione;

    TFuzzFlatResponse() : TResponse(QStringLiteral("0")) {} // a preset outcome, as several answers have

    // Own fields come first, then TResponse's through tuple_cat, so SameMessage also compares the
    // fields every answer shares.
    static constexpr auto jsonFields()
    {
        using R = TFuzzFlatResponse;
        return std::tuple_cat(std::tuple(JsonField("Descrizione", &R::FDescrizione),
                                         JsonField("Ubicazione", &R::FUbicazione)),
                              TResponse::jsonFields());
    }
};

struct TFuzzNestedResponse : TResponse
{
    // Optional records: reading may leave either one empty, and SameMessage counts an empty record
    // as different from a present one.
    std::optional<TTipoCartoneDTO> FTipoCartone;
    std::optional<TDettaglioCartoneDTO> FDettaglio;

    static constexpr auto jsonFields()
    {
        using R = TFuzzNestedResponse;
        return std::tuple_cat(std::tuple(JsonField("TipoCartone", &R::FTipoCartone),
                                         JsonField("Dettaglio", &R::FDettaglio)),
                              TResponse::jsonFields());
    }
};

// Records that are always there (a print target, a label's info), holding records of both kinds.
struct TFuzzPlainNestedResponse : TResponse
{
    // Plain records, not optional, so SameMessage reaches their fields through the generic
    // template rather than the optional overload.
    TTipoCartoneDTO FTipoCartone;
    TDettaglioCartoneDTO FDettaglio;
    TCartoneDTO FCartone;

    static constexpr auto jsonFields()
    {
        using R = TFuzzPlainNestedResponse;
        return std::tuple_cat(std::tuple(JsonField("TipoCartone", &R::FTipoCartone),
                                         JsonField("Dettaglio", &R::FDettaglio), JsonField("Cartone", &R::FCartone)),
                              TResponse::jsonFields());
    }
};

struct TFuzzTextsResponse : TResponse
{
    // Compared with QList's own operator==, so both count and order matter.
    QStringList FDitte;
    QStringList FCodici;

    static constexpr auto jsonFields()
    {
        using R = TFuzzTextsResponse;
        return std::tuple_cat(std::tuple(JsonField("Ditte", &R::FDitte), JsonField("Codici", &R::FCodici)),
                              TResponse::jsonFields());
    }
};

struct TFuzzRecordsResponse : TResponse
{
    // A picking holds records inside arrays inside records; the products list is compared element
    // by element through the QList overload.
    std::optional<TPickingDTO> FPicking;
    QList<TProdottoDTO> FProdotti;

    static constexpr auto jsonFields()
    {
        using R = TFuzzRecordsResponse;
        return std::tuple_cat(std::tuple(JsonField("Picking", &R::FPicking), JsonField("Prodotti", &R::FProdotti)),
                              TResponse::jsonFields());
    }
};

struct TFuzzNumbersResponse : TResponse
{
    // Compared with plain ==, so each number must read back exactly equal to the one written.
    qint32 FColli = 0;
    double FPeso = 0;
    bool FChiuso = false;
    qint32 FQuantita = 0;
    double FVolume = 0;
    bool FStampa = false;

    static constexpr auto jsonFields()
    {
        using R = TFuzzNumbersResponse;
        return std::tuple_cat(std::tuple(JsonField("Colli", &R::FColli), JsonField("Peso", &R::FPeso),
                                         JsonField("Chiuso", &R::FChiuso), JsonField("Quantita", &R::FQuantita),
                                         JsonField("Volume", &R::FVolume), JsonField("Stampa", &R::FStampa)),
                              TResponse::jsonFields());
    }
};

// Field-by-field equality of two messages of the same class, nested records and arrays included.
inline bool SameMessage(const QString &a, const QString &b) { return a == b; }
inline bool SameMessage(qint32 a, qint32 b) { return a == b; }
inline bool SameMessage(double a, double b) { return a == b; }
inline bool SameMessage(bool a, bool b) { return a == b; }
inline bool SameMessage(const QStringList &a, const QStringList &b) { return a == b; }
// Declared ahead of the generic template so its calls for nested optional and list fields can
// resolve to these overloads.
template <JsonMessage R>
bool SameMessage(const std::optional<R> &a, const std::optional<R> &b);
template <JsonMessage R>
bool SameMessage(const QList<R> &a, const QList<R> &b);

template <JsonMessage T>
bool SameMessage(const T &a, const T &b)
{
    // The fold over && stops at the first field that differs: with three fields and the second
    // unequal, the third is never compared.
    return std::apply([&](const auto &...field) { return (SameMessage(a.*(field.member), b.*(field.member)) && ...); },
                      T::jsonFields());
}

template <JsonMessage R>
bool SameMessage(const std::optional<R> &a, const std::optional<R> &b)
{
    // Both empty gives true, one empty gives false, and only both present compares the records
    // themselves.
    return a.has_value() == b.has_value() && (!a || SameMessage(*a, *b));
}

template <JsonMessage R>
bool SameMessage(const QList<R> &a, const QList<R> &b)
{
    // Sizes are checked first so that b[i] is always in range in the loop.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!SameMessage(a[i], b[i]))
            return false;
    return true;
}
