/*
 * Declares the host exchanges of package repositioning, one for the target pallet and one for each
 * package, as request and response structures. Each structure lists its JSON keys with jsonFields,
 * its own keys first and then the base type's. Each request names its host path in endpoint. The
 * package request is filled from the pallet response kept in the session.
 */
#pragma once

#include "Messages.h"

#include <QString>

struct TRiposizColliPalletRequest : TRequest
{
    // The pallet code as scanned, sent unchanged.
    QString FSegnaPallet;

    // The path PostScan posts this request to.
    static inline const TEndpoint<TRiposizColliPalletRequest> endpoint{"RiposizColli/InputPallet"};

    static constexpr auto jsonFields()
    {
        // Keys are the member names without the leading F, and the base request's keys follow.
        return std::tuple_cat(std::tuple(JsonField("SegnaPallet", &TRiposizColliPalletRequest::FSegnaPallet)),
                              TRequest::jsonFields());
    }
};

// The target pallet: every package moved onto it is sent with these data.
struct TRiposizColliPalletResponse : TResponse
{
    // Copied to ClienteDepositante of each package request and shown on the package step's label.
    QString FDepositante;
    // Shown on the package step and in both last-scan lines, and sent as each package's
    // SegnaPallet.
    QString FSegnaPallet;
    // Shown in the pallet's last-scan line and sent as each package's Posizione.
    QString FPosizione;
    // Sent as CodicePallet, a key separate from SegnaPallet.
    QString FCodice;
    // Passed on unchanged as the package request's LottoObbligatorio.
    bool FLottoObbligatorio = false;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(
            std::tuple(JsonField("Depositante", &TRiposizColliPalletResponse::FDepositante),
                       JsonField("SegnaPallet", &TRiposizColliPalletResponse::FSegnaPallet),
                       JsonField("Posizione", &TRiposizColliPalletResponse::FPosizione),
                       JsonField("Codice", &TRiposizColliPalletResponse::FCodice),
                       JsonField("LottoObbligatorio", &TRiposizColliPalletResponse::FLottoObbligatorio)),
            TResponse::jsonFields());
    }
};

// One package moved onto the session's pallet. The document members are the goods-in
// request's; repositioning leaves them empty.
struct TRiposizColliColliRequest : TRequest
{
    QString FSegnaDoc;
    QString FSegnaPallet;
    QString FCodicePallet;
    // The package code as scanned: the only member that changes from one package to the next on
    // the same pallet.
    QString FBarcode;
    QString FClienteDepositante;
    QString FPosizione;
    QString FNDdt;
    QString FDataDdt;
    QString FProdottoCollo;
    QString FRifDocSol;
    // Starts false; the package step copies it from the pallet response.
    bool FLottoObbligatorio = false;

    static inline const TEndpoint<TRiposizColliColliRequest> endpoint{"RiposizColli/InputCollo"};

    static constexpr auto jsonFields()
    {
        using R = TRiposizColliColliRequest;
        return std::tuple_cat(std::tuple(JsonField("SegnaDoc", &R::FSegnaDoc),
                                         JsonField("SegnaPallet", &R::FSegnaPallet),
                                         JsonField("CodicePallet", &R::FCodicePallet),
                                         JsonField("Barcode", &R::FBarcode),
                                         JsonField("ClienteDepositante", &R::FClienteDepositante),
                                         JsonField("Posizione", &R::FPosizione),
                                         JsonField("NDdt", &R::FNDdt),
                                         JsonField("DataDdt", &R::FDataDdt),
                                         JsonField("ProdottoCollo", &R::FProdottoCollo),
                                         JsonField("RifDocSol", &R::FRifDocSol),
                                         JsonField("LottoObbligatorio", &R::FLottoObbligatorio)),
                              TRequest::jsonFields());
    }
};

// The package as the host now has it; the terminal reads only Status and Messaggio.
struct TRiposizColliColliResponse : TResponse
{
    QString FCodice;
    QString FDepositante;
    QString FBarcode;
    QString FPallet;
    QString FSegnaPallet;
    QString FPosizione;
    QString FVariante;
    QString FArticolo;
    QString FProdotto;
    QString FNumeroDoc;
    QString FLotto;

    static constexpr auto jsonFields()
    {
        using R = TRiposizColliColliResponse;
        return std::tuple_cat(std::tuple(JsonField("Codice", &R::FCodice),
                                         JsonField("Depositante", &R::FDepositante),
                                         JsonField("Barcode", &R::FBarcode),
                                         JsonField("Pallet", &R::FPallet),
                                         JsonField("SegnaPallet", &R::FSegnaPallet),
                                         JsonField("Posizione", &R::FPosizione),
                                         JsonField("Variante", &R::FVariante),
                                         JsonField("Articolo", &R::FArticolo),
                                         JsonField("Prodotto", &R::FProdotto),
                                         JsonField("NumeroDoc", &R::FNumeroDoc),
                                         JsonField("Lotto", &R::FLotto)),
                              TResponse::jsonFields());
    }
};
