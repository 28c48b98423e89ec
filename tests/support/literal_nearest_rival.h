// The plain rival search: every square of the company against every square
// of the board, column by column, a square root per pair. Kept as the
// reference the fast search is proven against and measured beside; the game
// never calls it.
#pragma once

#include "computer/nearest_rival.h"

namespace ardovance::testing {

RivalDistance literalNearestRival(const GameState& state, int company);

// The same in the form the computer takes; the index is not used.
RivalDistance literalSearch(const GameState& state, int company, const RivalIndex& index);

}  // namespace ardovance::testing
