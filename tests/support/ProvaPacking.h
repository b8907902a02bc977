#pragma once

#include "JsonFields.h"
#include "Messages.h"

#include <QList>
#include <QString>

#include <optional>

// The shape of the packing messages, the largest and most deeply nested the terminal exchanges:
// a picking with its cartons, each with a carton type and product lines. For benchmarks and
// fuzzing, until the packing workflow brings its own message classes.
struct TProvaProdotto
{
    QString FCodice;
    QString FEAN;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Codice", &TProvaProdotto::FCodice), JsonField("EAN", &TProvaProdotto::FEAN));
    }
};

struct TProvaDettaglio
{
    std::optional<TProvaProdotto> FProdotto;
    qint32 FQuantita = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Prodotto", &TProvaDettaglio::FProdotto),
                          JsonField("Quantita", &TProvaDettaglio::FQuantita));
    }
};

struct TProvaTipoCartone
{
    QString FBarcode;
    QString FModello;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Barcode", &TProvaTipoCartone::FBarcode),
                          JsonField("Modello", &TProvaTipoCartone::FModello));
    }
};

struct TProvaCartone
{
    std::optional<TProvaTipoCartone> FTipo;
    QList<TProvaDettaglio> FDettagli;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Tipo", &TProvaCartone::FTipo), JsonField("Dettagli", &TProvaCartone::FDettagli));
    }
};

struct TProvaPicking
{
    QString FBarcode;
    QList<TProvaCartone> FCartoni;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Barcode", &TProvaPicking::FBarcode),
                          JsonField("Cartoni", &TProvaPicking::FCartoni));
    }
};

// The confirmation of a packed picking: Picking with Barcode and Cartoni, then the stamp.
struct TProvaConfermaRequest : TRequest
{
    std::optional<TProvaPicking> FPicking;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Picking", &TProvaConfermaRequest::FPicking)),
                              TRequest::jsonFields());
    }
};
