#pragma once

#include "PositioningMessages.h"

#include <memory>

// What pallet positioning carries from step to step: the answers of the pallet step and of
// the position step. Storing an answer releases the one it replaces.
struct TSessionePosizPallet
{
    std::unique_ptr<TPosizPalletPalletResponse> Pallet;
    std::unique_ptr<TPosizPalletPosizResponse> Posiz;
};
