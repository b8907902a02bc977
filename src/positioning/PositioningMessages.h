/*
 * Messages of the two host calls of pallet positioning: the pallet scan and the new position. Each
 * jsonFields binds JSON names to members and appends the base type's fields with tuple_cat. Each
 * request carries its endpoint as a static value. The position request sends back the pallet data
 * the pallet answer carried.
 */
#pragma once

#include "Messages.h"

#include <QString>

struct TPosizPalletPalletRequest : TRequest
{
    QString FSegnaPallet;

    static inline const TEndpoint<TPosizPalletPalletRequest> endpoint{"PosizPallet/InputPallet"};

    static constexpr auto jsonFields()
    {
        // The request's own member comes first, then the base request's fields.
        return std::tuple_cat(std::tuple(JsonField("SegnaPallet", &TPosizPalletPalletRequest::FSegnaPallet)),
                              TRequest::jsonFields());
    }
};

// The pallet the host found; the position step shows these fields and copies them into its
// request.
struct TPosizPalletPalletResponse : TResponse
{
    QString FDepositante;
    QString FSegnaPallet;
    QString FPosizione; // the pallet's current position
    QString FCodice;
    qint32 FColliPresenti = 0;
    qint32 FColliAppartati = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Depositante", &TPosizPalletPalletResponse::FDepositante),
                                         JsonField("SegnaPallet", &TPosizPalletPalletResponse::FSegnaPallet),
                                         JsonField("Posizione", &TPosizPalletPalletResponse::FPosizione),
                                         JsonField("Codice", &TPosizPalletPalletResponse::FCodice),
                                         JsonField("ColliPresenti", &TPosizPalletPalletResponse::FColliPresenti),
                                         JsonField("ColliAppartati", &TPosizPalletPalletResponse::FColliAppartati)),
                              TResponse::jsonFields());
    }
};

// The new position of the pallet, with the pallet's data as the pallet step received them.
struct TPosizPalletPosizRequest : TRequest
{
    // The new position: either the scanned code, or the 6-character code the position step derives
    // from a 12-character label.
    QString FPosiz;
    QString FCodice;
    QString FDepositante;
    QString FSegnapallet; // written "Segnapallet", with a lower-case p, as the host reads it
    // The pallet's current position as the pallet answer gave it, not the new one in FPosiz.
    QString FPosizione;
    qint32 FColliPresenti = 0;
    qint32 FColliAppartati = 0;

    static inline const TEndpoint<TPosizPalletPosizRequest> endpoint{"PosizPallet/InputPosiz"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Posiz", &TPosizPalletPosizRequest::FPosiz),
                                         JsonField("Codice", &TPosizPalletPosizRequest::FCodice),
                                         JsonField("Depositante", &TPosizPalletPosizRequest::FDepositante),
                                         JsonField("Segnapallet", &TPosizPalletPosizRequest::FSegnapallet),
                                         JsonField("Posizione", &TPosizPalletPosizRequest::FPosizione),
                                         JsonField("ColliPresenti", &TPosizPalletPosizRequest::FColliPresenti),
                                         JsonField("ColliAppartati", &TPosizPalletPosizRequest::FColliAppartati)),
                              TRequest::jsonFields());
    }
};

struct TPosizPalletPosizResponse : TResponse
{
    // The position the host recorded; it goes into the operator's last-scan line.
    QString FPosizione;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Posizione", &TPosizPalletPosizResponse::FPosizione)),
                              TResponse::jsonFields());
    }
};
