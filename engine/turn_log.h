// One turn in words, for the command line's log and the window's turn log:
// the chit placed or discarded, the company founded, grown or merged, and
// the shares bought and sold. Both read the same three moments of a turn, so
// a seeded game reads the same in either.
#pragma once

#include <string>

#include "game_state.h"

namespace ardovance {

// From the state at the start of the turn, right after its placement or
// discard, and at its end (after the trading).
std::string describeTurn(const GameState& before, const GameState& placed, const GameState& after);

}  // namespace ardovance
