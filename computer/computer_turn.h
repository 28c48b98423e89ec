// A computer player's whole turn, the handler of WM_COMPUTER_TURN: place or
// discard one chit, trade shares, then post WM_END_TURN.
#pragma once

#include "engine/game.h"
#include "nearest_rival.h"

namespace ardovance {

// `search` is the rival search the computer uses; see nearest_rival.h.
void computerTurn(Game& game, RivalSearch search = nearestRival);

}  // namespace ardovance
