#pragma once

#include "ChecksMessages.h"

#include <memory>

// What the pallet check carries from step to step: the pallet being checked.
struct TSessioneControlloPallet
{
    std::unique_ptr<TControlloPalletPalletResponse> Pallet;
};
