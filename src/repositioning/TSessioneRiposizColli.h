#pragma once

#include "RiposizColliMessages.h"

#include <memory>

// What package repositioning carries from step to step: the target pallet, kept until the next
// one is accepted.
struct TSessioneRiposizColli
{
    std::unique_ptr<TRiposizColliPalletResponse> Pallet;
};
