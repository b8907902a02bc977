#pragma once

#include "DemoModule.h"
#include "PositioningMessages.h"

// Pallet positioning: a pallet of the request's company, and its move to a position. Its
// tables (pallets, positions, moves) belong to the warehouse core.
class DemoPositioning final : public DemoModule
{
public:
    explicit DemoPositioning(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("posizionamento"); }
    void addEndpoints(DemoEndpoints &endpoints) override;

    // The pallet of the request's company with that label.
    TPosizPalletPalletResponse inputPallet(const TPosizPalletPalletRequest &request);
    // Moves the pallet to the position, and records the move.
    TPosizPalletPosizResponse inputPosiz(const TPosizPalletPosizRequest &request);

private:
    DemoWarehouse &FWarehouse;
};
