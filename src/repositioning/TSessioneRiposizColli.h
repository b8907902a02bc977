#pragma once

#include "RepositioningMessages.h"

#include <memory>

// What package repositioning carries from step to step: the target pallet, kept until the next
// one is accepted.
struct TSessioneRiposizColli
{
    std::unique_ptr<TRiposizColliPalletResponse> Pallet;
};
