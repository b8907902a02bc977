#pragma once

#include "Messages.h"
#include "PrintingMessages.h"

#include <QList>
#include <QStringList>
#include <QString>

// A pick list by its code.
struct TUscitaColliListaRequest : TRequest
{
    QString FLista;

    // A list's totals, and its cartons still to go out.
    static inline const TEndpoint<TUscitaColliListaRequest> inputLista{"UscitaColli/InputLista"};
    static inline const TEndpoint<TUscitaColliListaRequest> interrogaLista{"UscitaColli/InterrogaLista"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Lista", &TUscitaColliListaRequest::FLista)), TRequest::jsonFields());
    }
};

struct TUscitaColliListaResponse : TResponse
{
    QString FLista; // the list's number as the host knows it
    QString FDepositante;
    QString FListaDataCreazione;
    qint32 FColliSpa = 0;  // cartons of the list already out
    qint32 FColliPres = 0; // cartons of the list in all
    qint32 FClosedPallets = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Lista", &TUscitaColliListaResponse::FLista),
                                         JsonField("Depositante", &TUscitaColliListaResponse::FDepositante),
                                         JsonField("ListaDataCreazione", &TUscitaColliListaResponse::FListaDataCreazione),
                                         JsonField("ColliSpa", &TUscitaColliListaResponse::FColliSpa),
                                         JsonField("ColliPres", &TUscitaColliListaResponse::FColliPres),
                                         JsonField("ClosedPallets", &TUscitaColliListaResponse::FClosedPallets)),
                              TResponse::jsonFields());
    }
};

// May the cartons of this list get their labels printed?
struct TLabrixVerCrtListaRequest : TRequest
{
    QString FBarcode;

    static inline const TEndpoint<TLabrixVerCrtListaRequest> endpoint{"Labrix/VerCrtLista"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Barcode", &TLabrixVerCrtListaRequest::FBarcode)),
                              TRequest::jsonFields());
    }
};

// Only "0" refuses: an answer without a Status goes on.
struct TLabrixVerCrtListaResponse : TResponse
{
    TLabrixVerCrtListaResponse() : TResponse(QStringLiteral("1")) {}

    bool HasError() const { return FStatus == QLatin1StringView("0"); }

    static constexpr auto jsonFields() { return TResponse::jsonFields(); }
};

// One carton of the list still to go out, and where it is.
struct TUscitaColliInterrogaListaColloResponse
{
    QString FCartone;
    QString FPosiz;
    QString FPallet;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Cartone", &TUscitaColliInterrogaListaColloResponse::FCartone),
                          JsonField("Posiz", &TUscitaColliInterrogaListaColloResponse::FPosiz),
                          JsonField("Pallet", &TUscitaColliInterrogaListaColloResponse::FPallet));
    }
};

struct TUscitaColliInterrogaListaResponse : TResponse
{
    QList<TUscitaColliInterrogaListaColloResponse> FColli;

    void Aggiungi(const TUscitaColliInterrogaListaColloResponse &collo) { FColli.append(collo); }

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Colli", &TUscitaColliInterrogaListaResponse::FColli)),
                              TResponse::jsonFields());
    }
};

// A carton of the list goes out.
struct TUscitaColliCartoneRequest : TRequest
{
    QString FCartone;
    QString FLista;
    QString FClienteDepositante;

    // The list's number without its "SL" (exact case): the pallet-closing code is "INCPL" and this.
    QString NumeroListaFormattato() const
    {
        QString numero = FLista;
        return numero.remove(QStringLiteral("SL"), Qt::CaseSensitive);
    }
    // The code that closes a pallet of the list.
    QString CodiceChiusuraPallet() const { return QStringLiteral("INCPL") + NumeroListaFormattato(); }

    static inline const TEndpoint<TUscitaColliCartoneRequest> endpoint{"UscitaColli/InputCartone"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Cartone", &TUscitaColliCartoneRequest::FCartone),
                                         JsonField("Lista", &TUscitaColliCartoneRequest::FLista),
                                         JsonField("ClienteDepositante", &TUscitaColliCartoneRequest::FClienteDepositante)),
                              TRequest::jsonFields());
    }
};

struct TUscitaColliCartoneResponse : TResponse
{
    QString FCartone;
    QString FDepositante;
    QString FCodiceBarreCartone;
    qint32 FColliSpa = 0;
    qint32 FColliPres = 0;
    qint32 FClosedPallets = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Cartone", &TUscitaColliCartoneResponse::FCartone),
                                         JsonField("Depositante", &TUscitaColliCartoneResponse::FDepositante),
                                         JsonField("CodiceBarreCartone", &TUscitaColliCartoneResponse::FCodiceBarreCartone),
                                         JsonField("ColliSpa", &TUscitaColliCartoneResponse::FColliSpa),
                                         JsonField("ColliPres", &TUscitaColliCartoneResponse::FColliPres),
                                         JsonField("ClosedPallets", &TUscitaColliCartoneResponse::FClosedPallets)),
                              TResponse::jsonFields());
    }
};

// The shipping label of a carton, on the given print target.
struct TLabrixStampaCrtRequest : TRequest
{
    QString FBarcode;
    TLabrixMorvelWayPrintInfo FMorvelWayPrintInfo;

    static inline const TEndpoint<TLabrixStampaCrtRequest> endpoint{"Labrix/StampaCrt"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Barcode", &TLabrixStampaCrtRequest::FBarcode),
                                         JsonField("MorvelWayPrintInfo", &TLabrixStampaCrtRequest::FMorvelWayPrintInfo)),
                              TRequest::jsonFields());
    }
};

// Only "0" refuses: an answer without a Status goes on.
struct TLabrixStampaCrtResponse : TResponse
{
    TLabrixStampaCrtResponse() : TResponse(QStringLiteral("1")) {}

    bool HasError() const { return FStatus == QLatin1StringView("0"); }

    static constexpr auto jsonFields() { return TResponse::jsonFields(); }
};

// A closed pallet's measures, weight, wrapping and packages. Loading sends only the barcode;
// storing sends what the operator confirmed, under the Id the host gave the pallet (0 for a
// pallet it does not know yet).
struct TDatiPalletInsRequest : TRequest
{
    QString FBarcode;
    QStringList FCartoni; // the pallet's cartons, oldest first
    qint32 FId = 0;
    double FLunghezza = 0;
    double FLarghezza = 0;
    double FAltezza = 0;
    double FVolume = 0;
    double FPeso = 0;
    bool FFlagFilmatura = false;
    qint32 FNrColli = 0;

    bool Presente() const { return FId > 0; }

    // Loading and storing a pallet's data.
    static inline const TEndpoint<TDatiPalletInsRequest> carica{"DatiPallet/Carica"};
    static inline const TEndpoint<TDatiPalletInsRequest> memorizza{"DatiPallet/Memorizza"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Barcode", &TDatiPalletInsRequest::FBarcode),
                                         JsonField("Cartoni", &TDatiPalletInsRequest::FCartoni),
                                         JsonField("Id", &TDatiPalletInsRequest::FId),
                                         JsonField("Lunghezza", &TDatiPalletInsRequest::FLunghezza),
                                         JsonField("Larghezza", &TDatiPalletInsRequest::FLarghezza),
                                         JsonField("Altezza", &TDatiPalletInsRequest::FAltezza),
                                         JsonField("Volume", &TDatiPalletInsRequest::FVolume),
                                         JsonField("Peso", &TDatiPalletInsRequest::FPeso),
                                         JsonField("FlagFilmatura", &TDatiPalletInsRequest::FFlagFilmatura),
                                         JsonField("NrColli", &TDatiPalletInsRequest::FNrColli)),
                              TRequest::jsonFields());
    }
};

struct TDatiPalletResponse : TResponse
{
    qint32 FId = 0; // the host's pallet record; 0 for a pallet it does not know yet
    QString FLinea;
    QString FDepositante;
    QString FSegnaPalletQRT;
    double FLunghezza = 0;
    double FLarghezza = 0;
    double FAltezza = 0;
    double FVolume = 0;
    double FPeso = 0;
    bool FFlagFilmatura = false;
    qint32 FNrColli = 0;
    QString FColloOrdineMadre; // the code the pallet's placeholder label is printed under

    TDatiPalletResponse() = default;
    TDatiPalletResponse(const QString &status, const QString &messaggio) : TResponse(status, messaggio) {}

    bool Presente() const { return FId > 0; }
    bool Errore() const { return !isSuccess(); }

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Id", &TDatiPalletResponse::FId),
                                         JsonField("Linea", &TDatiPalletResponse::FLinea),
                                         JsonField("Depositante", &TDatiPalletResponse::FDepositante),
                                         JsonField("SegnaPalletQRT", &TDatiPalletResponse::FSegnaPalletQRT),
                                         JsonField("Lunghezza", &TDatiPalletResponse::FLunghezza),
                                         JsonField("Larghezza", &TDatiPalletResponse::FLarghezza),
                                         JsonField("Altezza", &TDatiPalletResponse::FAltezza),
                                         JsonField("Volume", &TDatiPalletResponse::FVolume),
                                         JsonField("Peso", &TDatiPalletResponse::FPeso),
                                         JsonField("FlagFilmatura", &TDatiPalletResponse::FFlagFilmatura),
                                         JsonField("NrColli", &TDatiPalletResponse::FNrColli),
                                         JsonField("ColloOrdineMadre", &TDatiPalletResponse::FColloOrdineMadre)),
                              TResponse::jsonFields());
    }
};

// What the host says about a placeholder label it printed.
struct TDummyLabelInfo
{
    QString FShipmentNumber;

    void Clear() { *this = TDummyLabelInfo(); }
    void Assign(const TDummyLabelInfo &other) { *this = other; }

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("ShipmentNumber", &TDummyLabelInfo::FShipmentNumber));
    }
};

// A pallet's placeholder label, by its code, on the given print target.
struct TLabrixStampaDummyLabelRequest : TRequest
{
    QString FBarcode;
    TLabrixMorvelWayPrintInfo FMorvelWayPrintInfo;

    static inline const TEndpoint<TLabrixStampaDummyLabelRequest> endpoint{"Labrix/StampaDummyLabel"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Barcode", &TLabrixStampaDummyLabelRequest::FBarcode),
                                         JsonField("MorvelWayPrintInfo", &TLabrixStampaDummyLabelRequest::FMorvelWayPrintInfo)),
                              TRequest::jsonFields());
    }
};

// Only "0" refuses: an answer without a Status goes on.
struct TLabrixStampaDummyLabelResponse : TResponse
{
    TLabrixStampaDummyLabelResponse() : TResponse(QStringLiteral("1")) {}

    TDummyLabelInfo FInfo;

    bool HasError() const { return FStatus == QLatin1StringView("0"); }

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Info", &TLabrixStampaDummyLabelResponse::FInfo)),
                              TResponse::jsonFields());
    }
};
