#pragma once

#include "ScanExchange.h"
#include "Situations.h"

class TResponse;

// What the classic goods-in steps show while running.
namespace GoodsInTexts {

// The texts the frames set while running are the flavour M table's in both flavours; only the
// screens' own captions follow each flavour's table.
inline constexpr int Situazione = Situazioni::InColliClassM;

// How the pallet and product-package steps show a refused scan: the host's Messaggio in the
// message only the logged-in operator can dismiss. A missing answer is no decision of the
// host: the terminal's own text then goes in the plain message.
ShowRefusal PasswordConfirmedRefusal(const TResponse *answer);

} // namespace GoodsInTexts
