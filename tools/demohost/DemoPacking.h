#pragma once

#include "DemoModule.h"
#include "PackingMessages.h"

// E-commerce packing: pick lists (lavorazioni) with their proposed cartons and requested
// products, the carton types, and the confirmations of packed pick lists, each kept with its
// cartons and lines; a confirmed pick list cannot be confirmed again.
class DemoPacking final : public DemoModule
{
public:
    explicit DemoPacking(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("ecommerce"); }
    int schemaVersion() const override { return 1; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // "Labrix/E-Commerce/ScanPkList": the pick list with its proposed cartons.
    TLabrixECommerceScanPkListResponse scanPkList(const TLabrixECommerceScanPkListRequest &request);
    // "Labrix/E-Commerce/ScanTipoCartone": the carton type of that barcode.
    TLabrixECommerceScanTipoCartoneResponse scanTipoCartone(const TLabrixECommerceScanTipoCartoneRequest &request);
    // "Labrix/E-Commerce/Conferma": checks the packed cartons against the request and keeps them.
    TLabrixECommerceConfermaResponse conferma(const TLabrixECommerceConfermaRequest &request);

private:
    DemoWarehouse &FWarehouse;
};
