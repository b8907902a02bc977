#pragma once

#include "JsonFields.h"
#include "Messages.h"

#include <QList>
#include <QString>

#include <optional>

// The packing exchanges: a picking with its cartons, each with a carton type and product
// lines. The product of a line and the type of a carton are records the host may leave out
// or send as null; the picking control refuses such a picking rather than invent codes.

struct TProdottoDTO
{
    QString FCodice;
    QString FEAN;

    // The same product: code and EAN both equal (exact, case-sensitive).
    bool Equals(const TProdottoDTO &value) const { return FCodice == value.FCodice && FEAN == value.FEAN; }
    // The product a scanned code names: its code or its EAN.
    bool Equals(const QString &barcode) const { return FCodice == barcode || FEAN == barcode; }

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Codice", &TProdottoDTO::FCodice), JsonField("EAN", &TProdottoDTO::FEAN));
    }
};

struct TDettaglioCartoneDTO
{
    std::optional<TProdottoDTO> FProdotto;
    qint32 FQuantita = 0;

    // The line's product; an empty one for a line the host sent without.
    const TProdottoDTO &Prodotto() const
    {
        static const TProdottoDTO none;
        return FProdotto ? *FProdotto : none;
    }

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Prodotto", &TDettaglioCartoneDTO::FProdotto),
                          JsonField("Quantita", &TDettaglioCartoneDTO::FQuantita));
    }
};

struct TTipoCartoneDTO
{
    QString FBarcode;
    QString FModello;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Barcode", &TTipoCartoneDTO::FBarcode),
                          JsonField("Modello", &TTipoCartoneDTO::FModello));
    }
};

struct TCartoneDTO
{
    std::optional<TTipoCartoneDTO> FTipo;
    QList<TDettaglioCartoneDTO> FDettagli;

    QString Modello() const { return FTipo ? FTipo->FModello : QString(); }

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Tipo", &TCartoneDTO::FTipo), JsonField("Dettagli", &TCartoneDTO::FDettagli));
    }
};

struct TPickingDTO
{
    QString FBarcode;
    QList<TCartoneDTO> FCartoni;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Barcode", &TPickingDTO::FBarcode),
                          JsonField("Cartoni", &TPickingDTO::FCartoni));
    }
};

// The packing answers count every Status but "0" as success, unlike the step screens.
struct TLabrixECommerceResponse : TResponse
{
    TLabrixECommerceResponse() : TResponse(QStringLiteral("1")) {}

    bool IsError() const { return FStatus == QLatin1StringView("0"); }
    // Turns a failed exchange into a refusal the session handles like the host's own.
    void SetError(const QString &messaggio)
    {
        FStatus = QStringLiteral("0");
        FMessaggio = messaggio;
    }
};

// The scanned pick-list code as typed.
struct TLabrixECommerceScanPkListRequest : TRequest
{
    QString FBarcode;

    static inline const TEndpoint<TLabrixECommerceScanPkListRequest> endpoint{"Labrix/E-Commerce/ScanPkList"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Barcode", &TLabrixECommerceScanPkListRequest::FBarcode)),
                              TRequest::jsonFields());
    }
};

struct TLabrixECommerceScanPkListResponse : TLabrixECommerceResponse
{
    TPickingDTO FPicking;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Picking", &TLabrixECommerceScanPkListResponse::FPicking)),
                              TResponse::jsonFields());
    }
};

// The scanned carton-type code as typed.
struct TLabrixECommerceScanTipoCartoneRequest : TRequest
{
    QString FBarcode;

    static inline const TEndpoint<TLabrixECommerceScanTipoCartoneRequest> endpoint{
        "Labrix/E-Commerce/ScanTipoCartone"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Barcode", &TLabrixECommerceScanTipoCartoneRequest::FBarcode)),
                              TRequest::jsonFields());
    }
};

struct TLabrixECommerceScanTipoCartoneResponse : TLabrixECommerceResponse
{
    TTipoCartoneDTO FTipoCartone;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(
            std::tuple(JsonField("TipoCartone", &TLabrixECommerceScanTipoCartoneResponse::FTipoCartone)),
            TResponse::jsonFields());
    }
};

// The packed picking, every carton with its lines.
struct TLabrixECommerceConfermaRequest : TRequest
{
    TPickingDTO FPicking;

    static inline const TEndpoint<TLabrixECommerceConfermaRequest> endpoint{"Labrix/E-Commerce/Conferma"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Picking", &TLabrixECommerceConfermaRequest::FPicking)),
                              TRequest::jsonFields());
    }
};

struct TLabrixECommerceConfermaResponse : TLabrixECommerceResponse
{
    static constexpr auto jsonFields() { return TResponse::jsonFields(); }
};
