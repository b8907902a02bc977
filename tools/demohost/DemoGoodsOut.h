#pragma once

#include "DemoModule.h"
#include "GoodsOutMessages.h"

// Goods out: pick lists of each company with their cartons and where the cartons are, the
// cartons scanned out, the pallets closed with the list's closing code, and the carton labels
// (printed through the print module's log).
class DemoGoodsOut final : public DemoModule
{
public:
    explicit DemoGoodsOut(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("uscita"); }
    int schemaVersion() const override { return 1; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // An open list of the request's company, with its totals.
    TUscitaColliListaResponse inputLista(const TUscitaColliListaRequest &request);
    // Whether the list's cartons get labels ("1"), not ("0"), or the host does not say ("2").
    TLabrixVerCrtListaResponse verCrtLista(const TLabrixVerCrtListaRequest &request);
    // The list's cartons not out yet.
    TUscitaColliInterrogaListaResponse interrogaLista(const TUscitaColliListaRequest &request);
    // A carton of the list goes out ("1"); the list's closing code closes the pallet of the cartons
    // out since the last one ("2"), and is refused when there are none.
    TUscitaColliCartoneResponse inputCartone(const TUscitaColliCartoneRequest &request);
    // A carton's label, stored in the print log. Refused for a carton of no list of the company or
    // of a list without labels; a carton whose label the print server refuses is not out any more.
    TLabrixStampaCrtResponse stampaCrt(const TLabrixStampaCrtRequest &request);

private:
    DemoWarehouse &FWarehouse;
};
