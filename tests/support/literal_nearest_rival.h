// The rival search exactly as the game first did it: every square of the
// company against every square of the board, column by column, a square root
// per pair and messages at each nearer rival. Kept as the reference the fast
// search is proven against and measured beside; the game never calls it.
#pragma once

#include "computer/nearest_rival.h"

namespace ardovance::testing {

RivalDistance literalNearestRival(Game& game, int company);

// The same in the form the computer takes; the index is not used.
RivalDistance literalSearch(Game& game, int company, const RivalIndex& index);

}  // namespace ardovance::testing
