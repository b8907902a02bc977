#pragma once

#include "DemoModule.h"
#include "RepositioningMessages.h"

// Package repositioning: packages already in the warehouse moved onto another pallet of the same
// company and depositor. Each move updates both pallets' package counts, so pallet positioning
// shows it, and is recorded with operator and time in "movimenti_colli". Adds the packages of
// the demo (table "colli" of the core), a pallet that requires lots, and the English texts of
// the repositioning screens.
class DemoRepositioning final : public DemoModule
{
public:
    explicit DemoRepositioning(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("riposizionamento"); }
    int schemaVersion() const override { return 1; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // The target pallet of the request's company with that label.
    TRiposizColliPalletResponse inputPallet(const TRiposizColliPalletRequest &request);
    // Moves the package onto the pallet and records the move.
    TRiposizColliColliResponse inputCollo(const TRiposizColliColliRequest &request);

private:
    DemoWarehouse &FWarehouse;
};
