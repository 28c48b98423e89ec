// A check of everything the rules promise about a state between placements:
// the board invariants, share counts, prices and the hand flags. Tests run it
// after every placement and every turn, the way a chess engine asserts its
// position after every move.
#pragma once

#include <optional>
#include <string>

#include "game_state.h"

namespace ardovance {

// In Debug builds the rules run this after every placement and every end of
// turn and stop the program at the first broken invariant; otherwise it
// does nothing.
void debugCheckConsistency(const GameState& state, const char* where);

// Describes the first broken invariant, or nothing when the state is sound.
// A blank placed next to an unincorporated chit while all eight companies are
// open is the one legal way to leave unincorporated chits touching each other
// (and, once one of them is absorbed, touching a company); `blankPairsAllowed`
// accepts that.
std::optional<std::string> checkConsistency(const GameState& state, bool blankPairsAllowed);

// The same, accepting the blank case exactly when blank pieces are in play.
std::optional<std::string> checkConsistency(const GameState& state);

}  // namespace ardovance
