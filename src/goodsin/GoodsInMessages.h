/*
 * Declares the request and response records the goods-in screens exchange with the host. Each
 * record lists its JSON names through jsonFields, its own fields first and the base TRequest or
 * TResponse fields appended by tuple_cat. A request names only its last path segment, and
 * InColliEndpoint joins that with a flow's segment, so one request type serves classic P, classic
 * M and the new flows. The INuovo responses at the end are the records the new flows keep in their
 * session, and RichiestaCollo copies them into a package request.
 */
#pragma once

#include "Messages.h"

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>

// The goods-in exchanges. The classic flows and the new flows send the same request classes,
// each filling the members it needs; the members a flow does not set go out empty, 0 or false.
// Each flow posts them under its own segment: classic goods in by flavour, the new and
// commerce flows together.
inline constexpr char InColliClassP[] = "ClassP";
// Classic flavour M's segment; InColliClassP above is flavour P's.
inline constexpr char InColliClassM[] = "ClassM";
// The single segment of the new and commerce flows.
inline constexpr char InColliINuovo[] = "INuovo";

// A goods-in request's endpoint in a flow: "InColli/", the flow's segment, "/" and the
// request's own name ("InColli/ClassP/InputDoc").
template <class Request>
TEndpoint<Request> InColliEndpoint(QAnyStringView flusso)
{
    // flusso is turned into a QString whatever its encoding, while endpointName is read as
    // Latin-1. For example InColliEndpoint<TInColliInputPalletRequest>(InColliINuovo) gives
    // "InColli/INuovo/InputPallet".
    return TEndpoint<Request>(QStringLiteral("InColli/") + flusso.toString() + u'/' +
                              QLatin1StringView(Request::endpointName));
}

struct TInColliInputDocRequest : TRequest
{
    QString FSegnaDoc;

    TInColliInputDocRequest() = default;
    // explicit keeps a bare QString from turning into a request by implicit conversion.
    explicit TInColliInputDocRequest(const QString &segnaDoc) : FSegnaDoc(segnaDoc) {}

    static constexpr char endpointName[] = "InputDoc";

    static constexpr auto jsonFields()
    {
        // Own field first, then the base request fields: the same layout as every record in this
        // file.
        return std::tuple_cat(std::tuple(JsonField("SegnaDoc", &TInColliInputDocRequest::FSegnaDoc)),
                              TRequest::jsonFields());
    }
};

struct TInColliInputDocResponse : TResponse
{
    QString FCodiceDepositante;
    QString FDataDoc;
    QString FNumeroDoc;
    qint32 FNumeroPezzi = 0;
    qint32 FSospeso = 0; // 1: suspended goods
    QString FRifDocSol;
    QString FCausaleDocSol;
    QString FDestinatarioCorrente;
    QString FCodiceFornitoreProvenienzaDocSol;
    QString FCodiceClienteProvenienzaDocSol;

    // Each JSON name is the member's name without its leading F, a rule every record here keeps.
    static constexpr auto jsonFields()
    {
        using R = TInColliInputDocResponse;
        return std::tuple_cat(
            std::tuple(JsonField("CodiceDepositante", &R::FCodiceDepositante), JsonField("DataDoc", &R::FDataDoc),
                       JsonField("NumeroDoc", &R::FNumeroDoc), JsonField("NumeroPezzi", &R::FNumeroPezzi),
                       JsonField("Sospeso", &R::FSospeso), JsonField("RifDocSol", &R::FRifDocSol),
                       JsonField("CausaleDocSol", &R::FCausaleDocSol),
                       JsonField("DestinatarioCorrente", &R::FDestinatarioCorrente),
                       JsonField("CodiceFornitoreProvenienzaDocSol", &R::FCodiceFornitoreProvenienzaDocSol),
                       JsonField("CodiceClienteProvenienzaDocSol", &R::FCodiceClienteProvenienzaDocSol)),
            TResponse::jsonFields());
    }
};

// The pallet request of both flow families, posted to each flow's own InputPallet.
struct TInColliInputPalletRequest : TRequest
{
    QString FSegnaPallet;
    QString FClienteDepositante;
    QString FNumeroDoc; // the classic flows leave it empty; the new flows send the document's number

    TInColliInputPalletRequest() = default;
    // explicit, as in the document request, so a QString never converts into this request
    // silently.
    explicit TInColliInputPalletRequest(const QString &segnaPallet) : FSegnaPallet(segnaPallet) {}

    static constexpr char endpointName[] = "InputPallet";

    static constexpr auto jsonFields()
    {
        using R = TInColliInputPalletRequest;
        return std::tuple_cat(std::tuple(JsonField("SegnaPallet", &R::FSegnaPallet),
                                         JsonField("ClienteDepositante", &R::FClienteDepositante),
                                         JsonField("NumeroDoc", &R::FNumeroDoc)),
                              TRequest::jsonFields());
    }
};

struct TInColliInputPalletResponse : TResponse
{
    QString FSegnaPallet;
    bool FPalletPresente = false;
    QString FPosizione;
    QString FPallet;

    static constexpr auto jsonFields()
    {
        using R = TInColliInputPalletResponse;
        return std::tuple_cat(std::tuple(JsonField("SegnaPallet", &R::FSegnaPallet),
                                         JsonField("PalletPresente", &R::FPalletPresente),
                                         JsonField("Posizione", &R::FPosizione), JsonField("Pallet", &R::FPallet)),
                              TResponse::jsonFields());
    }
};

struct TInColliInputProdColRequest : TRequest
{
    QString FProdottoCollo;
    QString FSegnaPallet;
    QString FClienteDepositante;
    QString FCodicePallet;
    // Same names as the flags of TInColliINuovoDocEntrataResponse.
    bool FBarcode16_InAggiunta = false;
    bool FOpzione20 = false;
    QString FModalita;

    // Posted as InputProdCollo, although the type's name ends in ProdCol.
    static constexpr char endpointName[] = "InputProdCollo";

    static constexpr auto jsonFields()
    {
        using R = TInColliInputProdColRequest;
        return std::tuple_cat(
            std::tuple(JsonField("ProdottoCollo", &R::FProdottoCollo), JsonField("SegnaPallet", &R::FSegnaPallet),
                       JsonField("ClienteDepositante", &R::FClienteDepositante),
                       JsonField("CodicePallet", &R::FCodicePallet),
                       JsonField("Barcode16_InAggiunta", &R::FBarcode16_InAggiunta),
                       JsonField("Opzione20", &R::FOpzione20), JsonField("Modalita", &R::FModalita)),
            TRequest::jsonFields());
    }
};

struct TInColliInputProdColResponse : TResponse
{
    bool FProdColloPresente = false;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(
            std::tuple(JsonField("ProdColloPresente", &TInColliInputProdColResponse::FProdColloPresente)),
            TResponse::jsonFields());
    }
};

// Holds document, pallet, product and package members in one request. RichiestaCollo fills the
// first three groups from the new flows' session.
struct TInColliInputColliRequest : TRequest
{
    QString FSegnaDoc;
    QString FSegnaPallet;
    QString FPallet;
    QString FBarcode;
    QString FClienteDepositante;
    QString FPosizione;
    QString FNDdt;
    QString FDataDdt;
    QString FProdottoCollo;
    QString FRifDocSol;
    QString FDocEntrataCodice;
    QString FProdottoColloCodice;
    QString FOrdineCodice;
    // Sent as a JSON number; RichiestaCollo copies the document's FNumeroPezzi here.
    qint32 FNumeroPezzi = 0;
    QString FBarcodeINuovo;
    QString FModalita;
    QString FBarcodeEAN;

    // Posted as InputCollo, although the type's name ends in Colli.
    static constexpr char endpointName[] = "InputCollo";

    static constexpr auto jsonFields()
    {
        using R = TInColliInputColliRequest;
        return std::tuple_cat(
            std::tuple(JsonField("SegnaDoc", &R::FSegnaDoc), JsonField("SegnaPallet", &R::FSegnaPallet),
                       JsonField("Pallet", &R::FPallet), JsonField("Barcode", &R::FBarcode),
                       JsonField("ClienteDepositante", &R::FClienteDepositante),
                       JsonField("Posizione", &R::FPosizione), JsonField("NDdt", &R::FNDdt),
                       JsonField("DataDdt", &R::FDataDdt), JsonField("ProdottoCollo", &R::FProdottoCollo),
                       JsonField("RifDocSol", &R::FRifDocSol), JsonField("DocEntrataCodice", &R::FDocEntrataCodice),
                       JsonField("ProdottoColloCodice", &R::FProdottoColloCodice),
                       JsonField("OrdineCodice", &R::FOrdineCodice), JsonField("NumeroPezzi", &R::FNumeroPezzi),
                       JsonField("BarcodeINuovo", &R::FBarcodeINuovo), JsonField("Modalita", &R::FModalita),
                       JsonField("BarcodeEAN", &R::FBarcodeEAN)),
            TRequest::jsonFields());
    }
};

struct TInColliInputColliResponse : TResponse
{
    QString FProdCollo;
    QString FTaglia;
    // TInColliClassForm::DomandaChiudi compares the session's fields of these names for equality
    // to choose between a change of document and a change of pallet.
    qint32 FColliAttesi = 0;
    qint32 FColliScansionati = 0;
    QString FTipoNumIngClassSuP; // "1": no product and size check for this package
    QString FColloSolCompatibile;

    static constexpr auto jsonFields()
    {
        using R = TInColliInputColliResponse;
        return std::tuple_cat(std::tuple(JsonField("ProdCollo", &R::FProdCollo), JsonField("Taglia", &R::FTaglia),
                                         JsonField("ColliAttesi", &R::FColliAttesi),
                                         JsonField("ColliScansionati", &R::FColliScansionati),
                                         JsonField("TipoNumIngClassSuP", &R::FTipoNumIngClassSuP),
                                         JsonField("ColloSolCompatibile", &R::FColloSolCompatibile)),
                              TResponse::jsonFields());
    }
};

// The answers the new and commerce flows keep in their session record.

struct TInColliINuovoDocEntrataResponse : TResponse
{
    // RichiestaCollo sends this as DocEntrataCodice.
    QString FCodice;
    QString FSegnaDoc;
    QString FCodiceDepositante;
    QString FDataDoc;
    QString FNumeroDoc;
    // The expected package count. With 0 there is no expectation, and DocumentoCompleto never
    // reports the document complete.
    qint32 FNumeroPezzi = 0;
    // FContaColli is replaced from each package answer's count, while FContaColliSessione only
    // grows by one per package accepted on this terminal.
    qint32 FContaColli = 0;
    qint32 FContaColliSessione = 0;
    QString FCodiceDocIn;
    // When true the document may take more packages than expected, so DocumentoCompleto never
    // reports it complete.
    bool FAbilitaOltreSoglia = false;
    bool FBarcode16_InAggiunta = false;
    bool FOpzione20 = false;

    static constexpr auto jsonFields()
    {
        using R = TInColliINuovoDocEntrataResponse;
        return std::tuple_cat(
            std::tuple(JsonField("Codice", &R::FCodice), JsonField("SegnaDoc", &R::FSegnaDoc),
                       JsonField("CodiceDepositante", &R::FCodiceDepositante), JsonField("DataDoc", &R::FDataDoc),
                       JsonField("NumeroDoc", &R::FNumeroDoc), JsonField("NumeroPezzi", &R::FNumeroPezzi),
                       JsonField("ContaColli", &R::FContaColli),
                       JsonField("ContaColliSessione", &R::FContaColliSessione),
                       JsonField("CodiceDocIn", &R::FCodiceDocIn),
                       JsonField("AbilitaOltreSoglia", &R::FAbilitaOltreSoglia),
                       JsonField("Barcode16_InAggiunta", &R::FBarcode16_InAggiunta),
                       JsonField("Opzione20", &R::FOpzione20)),
            TResponse::jsonFields());
    }
};

struct TInColliINuovoPalletResponse : TResponse
{
    QString FSegnaPallet;
    bool FPalletPresente = false;
    QString FPosizione;
    // RichiestaCollo sends FCodice as Pallet and FSegnaPallet as SegnaPallet.
    QString FCodice;

    static constexpr auto jsonFields()
    {
        using R = TInColliINuovoPalletResponse;
        return std::tuple_cat(std::tuple(JsonField("SegnaPallet", &R::FSegnaPallet),
                                         JsonField("PalletPresente", &R::FPalletPresente),
                                         JsonField("Posizione", &R::FPosizione), JsonField("Codice", &R::FCodice)),
                              TResponse::jsonFields());
    }
};

struct TInColliINuovoProdColResponse : TResponse
{
    // RichiestaCollo sends FCodice twice, as ProdottoCollo and ProdottoColloCodice; FProdottoCollo
    // and FBarcodeEAN are not copied there.
    QString FCodice;
    QString FOrdineCodice;
    QString FBarcodeINuovo;
    QString FProdottoCollo;
    QString FBarcodeEAN;

    static constexpr auto jsonFields()
    {
        using R = TInColliINuovoProdColResponse;
        return std::tuple_cat(std::tuple(JsonField("Codice", &R::FCodice), JsonField("OrdineCodice", &R::FOrdineCodice),
                                         JsonField("BarcodeINuovo", &R::FBarcodeINuovo),
                                         JsonField("ProdottoCollo", &R::FProdottoCollo),
                                         JsonField("BarcodeEAN", &R::FBarcodeEAN)),
                              TResponse::jsonFields());
    }
};

struct TInColliINuovoColliResponse : TResponse
{
    // FCodiceABarre names the package in the last-scan line, and FContaColli becomes the
    // document's count.
    QString FCodiceCollo;
    QString FCodiceABarre;
    qint32 FContaColli = 0;

    static constexpr auto jsonFields()
    {
        using R = TInColliINuovoColliResponse;
        return std::tuple_cat(std::tuple(JsonField("CodiceCollo", &R::FCodiceCollo),
                                         JsonField("CodiceABarre", &R::FCodiceABarre),
                                         JsonField("ContaColli", &R::FContaColli)),
                              TResponse::jsonFields());
    }
};
