#pragma once

#include "DemoModule.h"
#include "PackingMessages.h"

// E-commerce packing: pick lists (lavorazioni) with their proposed cartons and requested
// products, the carton types, and the confirmations of packed pick lists, each kept with its
// cartons, lines and request; a confirmed pick list cannot be confirmed again, but the same
// confirmation sent again gets the answer it had. Two seeded codes show how the terminal meets a
// host gone wrong: a pick list with nothing to pack, and a carton type answered without its
// barcode; a third, a pick list answered slowly, shows the terminal's busy overlay.
class DemoPacking final : public DemoModule
{
public:
    explicit DemoPacking(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("ecommerce"); }
    int schemaVersion() const override { return 3; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // The pick list with its proposed cartons.
    TLabrixECommerceScanPkListResponse scanPkList(const TLabrixECommerceScanPkListRequest &request);
    // The carton type of that barcode.
    TLabrixECommerceScanTipoCartoneResponse scanTipoCartone(const TLabrixECommerceScanTipoCartoneRequest &request);
    // Checks the packed cartons against the request and keeps them; a repeat of the request that
    // confirmed the pick list gets the same answer.
    TLabrixECommerceConfermaResponse conferma(const TLabrixECommerceConfermaRequest &request);

private:
    static void migrate2(SqliteDatabase &db);
    static void migrate3(SqliteDatabase &db);

    DemoWarehouse &FWarehouse;
};
