// A computer player's whole turn, the handler of WM_COMPUTER_TURN: place or
// discard one chit, trade shares, then post WM_END_TURN.
#pragma once

#include "engine/game.h"

namespace ardovance {

void computerTurn(Game& game);

}  // namespace ardovance
