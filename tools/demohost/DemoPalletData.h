#pragma once

#include "DemoModule.h"
#include "GoodsOutMessages.h"

// Pallet data and placeholder labels: each pallet of a pick list (by its label, or for a pallet
// closed with the list's closing code by its oldest carton) with its measures, weight, wrapping
// and packages, the code of its placeholder label (QRT) and the shipment that code stands for.
// Placeholder labels are printed through the print module's log like every print.
class DemoPalletData final : public DemoModule
{
public:
    explicit DemoPalletData(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("datipallet"); }
    int schemaVersion() const override { return 2; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // A pallet by its label, its QRT code or a carton scanned out on it; Id 0 for a pallet whose
    // data are not stored yet.
    TDatiPalletResponse carica(const TDatiPalletInsRequest &request);
    // Stores a new pallet (Id 0) once, or updates the pallet Id; the answer carries its Id and its
    // QRT code.
    TDatiPalletResponse memorizza(const TDatiPalletInsRequest &request);
    // The placeholder label of a QRT code, logged with its target; the answer names the shipment.
    TLabrixStampaDummyLabelResponse stampaDummyLabel(const TLabrixStampaDummyLabelRequest &request);

private:
    static void migrate2(SqliteDatabase &db);

    DemoWarehouse &FWarehouse;
};
