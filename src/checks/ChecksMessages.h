/*
 * Request and response records for the package check and the pallet check. Each jsonFields
 * returns, at compile time, a tuple that binds JSON names to members, with the base type's
 * bindings appended after its own. Each request names its endpoint in a static member. The pallet
 * check calls the host in this order: once for the pallet, once for each package with the host's
 * pallet code, and once at the end with the whole list.
 */
#pragma once

#include "Messages.h"

#include <QString>
#include <QStringList>

// Package check: what the host knows of one package.
struct TControlloColliRequest : TRequest
{
    // The scanned package code, sent as "Collo".
    QString FCollo;

    // An inline static, so there is one endpoint object however many files include this header.
    static inline const TEndpoint<TControlloColliRequest> endpoint{"ControlloColli/ControlloCollo"};

    static constexpr auto jsonFields()
    {
        // tuple_cat puts this type's binding first and then those of TRequest.
        return std::tuple_cat(std::tuple(JsonField("Collo", &TControlloColliRequest::FCollo)), TRequest::jsonFields());
    }
};

struct TControlloColliResponse : TResponse
{
    QString FDepositante;
    QString FPallet;
    QString FUbicazione;
    // Kept as text and shown as the host sends it; nothing here parses it as a date.
    QString FDataDocIn;
    QString FNumDocIn;
    QString FProdottoCollo;
    QString FDestinatario;
    // Shown on the line under FDestinatario in the package check.
    QString FDestinatarioRagSoc;

    static constexpr auto jsonFields()
    {
        using R = TControlloColliResponse;
        return std::tuple_cat(std::tuple(JsonField("Depositante", &R::FDepositante),
                                         JsonField("Pallet", &R::FPallet),
                                         JsonField("Ubicazione", &R::FUbicazione),
                                         JsonField("DataDocIn", &R::FDataDocIn),
                                         JsonField("NumDocIn", &R::FNumDocIn),
                                         JsonField("ProdottoCollo", &R::FProdottoCollo),
                                         JsonField("Destinatario", &R::FDestinatario),
                                         JsonField("DestinatarioRagSoc", &R::FDestinatarioRagSoc)),
                              TResponse::jsonFields());
    }
};

// Pallet check: the pallet, each package on it, and the complete list at the end.
struct TControlloPalletPalletRequest : TRequest
{
    QString FPallet;

    static inline const TEndpoint<TControlloPalletPalletRequest> endpoint{"ControlloColli/ControlloPallet"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Pallet", &TControlloPalletPalletRequest::FPallet)),
                              TRequest::jsonFields());
    }
};

struct TControlloPalletPalletResponse : TResponse
{
    QString FDepositante;
    QString FPallet; // the host's code of the pallet, sent back with every package
    // Shown nowhere in the package step, which shows FBarcodePallet instead.
    QString FPosizione;
    // The pallet's printed code, which the package step shows and puts in its last-scan line.
    QString FBarcodePallet;
    qint32 FTotaleColliPallet = 0; // packages the host expects on the pallet

    static constexpr auto jsonFields()
    {
        using R = TControlloPalletPalletResponse;
        return std::tuple_cat(std::tuple(JsonField("Depositante", &R::FDepositante),
                                         JsonField("Pallet", &R::FPallet),
                                         JsonField("Posizione", &R::FPosizione),
                                         JsonField("BarcodePallet", &R::FBarcodePallet),
                                         JsonField("TotaleColliPallet", &R::FTotaleColliPallet)),
                              TResponse::jsonFields());
    }
};

struct TControlloPalletColloRequest : TRequest
{
    QString FCollo;
    // Filled with FPallet from the pallet response, the host's code, not the scanned barcode.
    QString FPallet;

    static inline const TEndpoint<TControlloPalletColloRequest> endpoint{"ControlloColli/ControlloPalletCollo"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Collo", &TControlloPalletColloRequest::FCollo),
                                         JsonField("Pallet", &TControlloPalletColloRequest::FPallet)),
                              TRequest::jsonFields());
    }
};

struct TControlloPalletColloResponse : TResponse
{
    QString FDepositante;
    QString FPallet;
    QString FPosizione;
    // The package step reads none of these fields: it checks only whether the scan was accepted.
    QString FBarcodePallet;

    static constexpr auto jsonFields()
    {
        using R = TControlloPalletColloResponse;
        return std::tuple_cat(std::tuple(JsonField("Depositante", &R::FDepositante),
                                         JsonField("Pallet", &R::FPallet),
                                         JsonField("Posizione", &R::FPosizione),
                                         JsonField("BarcodePallet", &R::FBarcodePallet)),
                              TResponse::jsonFields());
    }
};

// The end of a pallet check: every package scanned, newest first. The answer is a plain
// TResponse whose Messaggio is the host's verdict.
struct TControlloPalletColloFineRequest : TRequest
{
    QStringList FColli;
    // The host's pallet code, as in the package request.
    QString FPallet;

    static inline const TEndpoint<TControlloPalletColloFineRequest> endpoint{
        "ControlloColli/ControlloPalletColloFine"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Colli", &TControlloPalletColloFineRequest::FColli),
                                         JsonField("Pallet", &TControlloPalletColloFineRequest::FPallet)),
                              TRequest::jsonFields());
    }
};
