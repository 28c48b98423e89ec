// The computer's trading worked out plainly: every purchase divides the cash
// left by the price, as the rules read. Kept as the reference the game's own
// trading is proven against; the game never calls it.
#pragma once

#include "computer/share_trading.h"

namespace ardovance::testing {

void literalTradeComputerShares(Game& game, RivalSearch search = nearestRival);

}  // namespace ardovance::testing
