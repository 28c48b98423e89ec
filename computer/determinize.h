// What one player may know of a game: the board, every holding and all cash,
// and its own hand, but neither the other hands nor the order of the pool. A
// search plays on copies in which those hidden chits are dealt again at
// random, so it can never learn the real ones or the real future draws.
#pragma once

#include "engine/game_state.h"
#include "engine/random.h"

namespace ardovance {

// Deals the other players' chits afresh from every chit `seat` cannot see
// (theirs and the pool's). Each hand keeps its number of chits; the pool
// keeps its count and holds the rest. The seat's own hand is left alone.
void redealUnseen(GameState& state, int seat, Random& random);

}  // namespace ardovance
