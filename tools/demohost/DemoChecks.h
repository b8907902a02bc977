#pragma once

#include "ChecksMessages.h"
#include "DemoModule.h"

// Checks: what the host knows of a package (its pallet, goods-in document and consignee), and
// the pallet check, where the host confirms each package of a pallet and gives the verdict on
// the complete list against its own count; each verdict is kept in "controlli_pallet".
class DemoChecks final : public DemoModule
{
public:
    explicit DemoChecks(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("controlli"); }
    int schemaVersion() const override { return 1; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // The package of the request's company with that code.
    TControlloColliResponse controlloCollo(const TControlloColliRequest &request);
    // The pallet to check and how many packages it holds.
    TControlloPalletPalletResponse controlloPallet(const TControlloPalletPalletRequest &request);
    // Whether the package is on the pallet.
    TControlloPalletColloResponse controlloPalletCollo(const TControlloPalletColloRequest &request);
    // The verdict on the packages read.
    TResponse controlloPalletColloFine(const TControlloPalletColloFineRequest &request);

private:
    DemoWarehouse &FWarehouse;
};
