#pragma once

#include "GoodsOutMessages.h"

#include <memory>

// What goods out carries from step to step: the accepted pick list and the last accepted
// carton. Storing an answer releases the one it replaces.
struct TSessioneUscitaColli
{
    std::unique_ptr<TUscitaColliListaResponse> Lista;
    std::unique_ptr<TUscitaColliCartoneResponse> Cartone;
};
