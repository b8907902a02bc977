#pragma once

#include "GoodsInMessages.h"

#include <memory>

// What the new and commerce goods in carry from step to step: the last accepted answer of each
// step. DocEntrata is also the document's running state: later steps change its counts in
// place. Storing an answer releases the one it replaces.
struct TSessioneInColliINuovo
{
    std::unique_ptr<TInColliINuovoDocEntrataResponse> DocEntrata;
    std::unique_ptr<TInColliINuovoPalletResponse> Pallet;
    std::unique_ptr<TInColliINuovoProdColResponse> ProdottoCollo;
    std::unique_ptr<TInColliINuovoColliResponse> Collo;
    // The product the package in Collo was associated with. ProdottoCollo moves on as soon as
    // the next product is accepted, before any package follows it: the last association shown
    // must pair the package with its own product.
    std::unique_ptr<TInColliINuovoProdColResponse> ProdottoAssociato;
};
