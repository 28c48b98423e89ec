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
// `blanksInPlay` says whether blank pieces are on in this game. A blank may
// then go beside an unincorporated chit while all eight companies are open,
// and nothing is founded: both stay unincorporated. Growth takes only the
// placed chit's own neighbours, so the rest of such a group can be left
// touching a company, and a chit placed beside that rest founds a company
// touching the first. With blanks in play, played squares may therefore
// touch whatever their codes; without them, a played square touches none but
// squares of its own company. A company is one group either way: rules only
// join squares to a company or relabel a whole company.
std::optional<std::string> checkConsistency(const GameState& state, bool blanksInPlay);

// The same, for the blank pieces option the game was started with.
std::optional<std::string> checkConsistency(const GameState& state);

}  // namespace ardovance
