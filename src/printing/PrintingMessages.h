#pragma once

#include "Messages.h"
#include "TerminalError.h"

#include <QString>

#include <memory>
#include <optional>

// How a scan-and-print request asks the host to print: the text goes in its "Modo" member.
enum class TLabrixModo { lbmStandard, lbmAlbaran };

inline QString LabrixModoText(TLabrixModo modo)
{
    return modo == TLabrixModo::lbmAlbaran ? QStringLiteral("Albaran") : QStringLiteral("Standard");
}

// Where a print goes: the host's print server and two of its printers, and the user and company
// on whose behalf the print server works. It travels inside print requests; its own UtenteId and
// Ditta come from the print configuration, never from the session, so only the outer request is
// stamped.
struct TLabrixMorvelWayPrintInfo : TRequest
{
    QString FServer;
    qint32 FStampante1 = 0;
    qint32 FStampante2 = 0;

    void Assign(const TLabrixMorvelWayPrintInfo &other)
    {
        FUtenteId = other.FUtenteId;
        FDitta = other.FDitta;
        FServer = other.FServer;
        FStampante1 = other.FStampante1;
        FStampante2 = other.FStampante2;
    }

    // Raises ETerminalError with the first check that does not hold.
    void Validate() const
    {
        if (FUtenteId == 0)
            throw ETerminalError(QStringLiteral("Utente mancante o non valido"));
        if (FDitta.isEmpty())
            throw ETerminalError(QStringLiteral("Ditta mancante o non valorizzato"));
        if (FServer.isEmpty())
            throw ETerminalError(QStringLiteral("Server mancante o non valorizzato"));
        if (FStampante1 == 0)
            throw ETerminalError(QStringLiteral("Stampante1 mancante o non valida"));
        if (FStampante2 == 0)
            throw ETerminalError(QStringLiteral("Stampante2 mancante o non valida"));
    }

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Server", &TLabrixMorvelWayPrintInfo::FServer),
                                         JsonField("Stampante1", &TLabrixMorvelWayPrintInfo::FStampante1),
                                         JsonField("Stampante2", &TLabrixMorvelWayPrintInfo::FStampante2)),
                              TRequest::jsonFields());
    }
};

// The outgoing pick list a scan-and-print request checks its scans against.
struct TLabrixListaUscita
{
    qint32 FListaPrelievo = 0;
    QString FDepositante;
    QString FLinea;
    QString FListaPrelievoReplica; // when set, identifies the list instead of FListaPrelievo

    void Clear() { *this = TLabrixListaUscita(); }

    // Copies other; no list clears this one.
    void Assign(const TLabrixListaUscita *other)
    {
        if (other)
            *this = *other;
        else
            Clear();
    }

    std::unique_ptr<TLabrixListaUscita> Clone() const
    {
        auto copy = std::make_unique<TLabrixListaUscita>();
        copy->Assign(this);
        return copy;
    }

    // The same list (by its replica text when either has one, else by number) of the same
    // depositor and line.
    bool IsEqual(const TLabrixListaUscita &other) const
    {
        const bool sameList = (!FListaPrelievoReplica.isEmpty() || !other.FListaPrelievoReplica.isEmpty())
                                  ? FListaPrelievoReplica == other.FListaPrelievoReplica
                                  : FListaPrelievo == other.FListaPrelievo;
        return sameList && FDepositante == other.FDepositante && FLinea == other.FLinea;
    }

    bool HasData() const
    {
        return FListaPrelievo != 0 || !FDepositante.isEmpty() || !FLinea.isEmpty() || !FListaPrelievoReplica.isEmpty();
    }

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("ListaPrelievo", &TLabrixListaUscita::FListaPrelievo),
                          JsonField("Depositante", &TLabrixListaUscita::FDepositante),
                          JsonField("Linea", &TLabrixListaUscita::FLinea),
                          JsonField("ListaPrelievoReplica", &TLabrixListaUscita::FListaPrelievoReplica));
    }
};

// One of the host's numbered print configurations.
struct TLabrixLeggiConfRequest : TRequest
{
    qint32 FLocalizzazione = 0;

    static inline const TEndpoint<TLabrixLeggiConfRequest> endpoint{"Labrix/LeggiConf"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Localizzazione", &TLabrixLeggiConfRequest::FLocalizzazione)),
                              TRequest::jsonFields());
    }
};

struct TLabrixLeggiConfResponse : TResponse
{
    // Absent when the host sent none: that is no print target, not an empty one.
    std::optional<TLabrixMorvelWayPrintInfo> FMorvelWayPrintInfo;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("MorvelWayPrintInfo", &TLabrixLeggiConfResponse::FMorvelWayPrintInfo)),
                              TResponse::jsonFields());
    }
};

// What the host knows of the shipment a scan-and-print request printed.
struct TLabrixInfo
{
    QString FSpedizione;
    qint32 FEtichetteTotali = 0;
    qint32 FEtichetteStampate = 0;
    qint32 FEtichetteDaStampare = 0;
    QString FPickingListNumber;
    QString FOrderNumber;
    QString FCrtNumber;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Spedizione", &TLabrixInfo::FSpedizione),
                          JsonField("EtichetteTotali", &TLabrixInfo::FEtichetteTotali),
                          JsonField("EtichetteStampate", &TLabrixInfo::FEtichetteStampate),
                          JsonField("EtichetteDaStampare", &TLabrixInfo::FEtichetteDaStampare),
                          JsonField("PickingListNumber", &TLabrixInfo::FPickingListNumber),
                          JsonField("OrderNumber", &TLabrixInfo::FOrderNumber),
                          JsonField("CrtNumber", &TLabrixInfo::FCrtNumber));
    }
};

// Prints the shipping labels of one scanned code. The pick list travels always, empty unless
// the scans are checked against it.
struct TLabrixStampaRequest : TRequest
{
    QString FModo;
    QString FBarcode;
    TLabrixMorvelWayPrintInfo FMorvelWayPrintInfo;
    bool FControlloListaUscita = false;
    TLabrixListaUscita FListaUscita;

    static inline const TEndpoint<TLabrixStampaRequest> endpoint{"Labrix/Stampa"};

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Modo", &TLabrixStampaRequest::FModo),
                                         JsonField("Barcode", &TLabrixStampaRequest::FBarcode),
                                         JsonField("MorvelWayPrintInfo", &TLabrixStampaRequest::FMorvelWayPrintInfo),
                                         JsonField("ControlloListaUscita", &TLabrixStampaRequest::FControlloListaUscita),
                                         JsonField("ListaUscita", &TLabrixStampaRequest::FListaUscita)),
                              TRequest::jsonFields());
    }
};

struct TLabrixStampaResponse : TResponse
{
    // Either may be missing from an answer: no shipment data, no pick list.
    std::optional<TLabrixInfo> FInfo;
    std::optional<TLabrixListaUscita> FListaUscita;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Info", &TLabrixStampaResponse::FInfo),
                                         JsonField("ListaUscita", &TLabrixStampaResponse::FListaUscita)),
                              TResponse::jsonFields());
    }
};
