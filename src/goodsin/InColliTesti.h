#pragma once

#include "ScanExchange.h"
#include "Situations.h"

class TResponse;

// The texts the classic goods-in frames set while running are the flavour M table's in both
// flavours; only the screens' own captions follow each flavour's table.
inline constexpr int InColliTesti = Situazioni::InColliClassM;

// How the pallet and product-package steps show a refused scan: the host's Messaggio in the
// message only the logged-in operator can dismiss. A missing answer is no decision of the
// host: the terminal's own text then goes in the plain message.
ShowRefusal PasswordConfirmedRefusal(const TResponse *answer);
