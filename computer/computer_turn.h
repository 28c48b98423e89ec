// A computer player's whole turn, the handler of the ComputerTurn message:
// place or discard one chit, trade shares, then post EndTurn.
#pragma once

#include "engine/game.h"
#include "expert_search.h"
#include "nearest_rival.h"

namespace ardovance {

// Whether computerTurn would play: a game is on, a computer is to move and
// nothing was placed this turn.
bool computerMayPlay(const GameState& state);

// Does nothing unless computerMayPlay. Window messages run (pumpMessages)
// only before and after the placement and the trading; when after one of
// them the game is over or is no longer the game the turn began in, the turn
// stops there.
// `search` is the rival search the computer uses; see nearest_rival.h.
void computerTurn(Game& game, RivalSearch search = nearestRival);

// An Expert's turn whose move was searched already, off the caller's thread,
// for this very position (searchMove with expertSeed): the same steps as
// computerTurn, with the search's move in place of a search.
void searchedExpertTurn(Game& game, const ExpertMove& move);

}  // namespace ardovance
