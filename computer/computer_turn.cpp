#include "computer_turn.h"

#include "chit_placement.h"
#include "share_trading.h"

namespace ardovance {

namespace {

// The user ended the game while the window ran its messages: the turn stops
// where it stands, without handing over.
bool stoppedByUser(Game& game) {
  if (!game.state.noGame) return false;
  game.hooks->drawPlayerPanel();
  game.state.computerThinking = false;
  return true;
}

}  // namespace

// Messages may run inside each step and between them, so the game is looked
// at after every one; the turn ends only by posting WM_END_TURN, which runs
// the same end of turn as a human's.
void computerTurn(Game& game, RivalSearch search) {
  GameState& s = game.state;
  if (s.noGame) return;
  s.computerThinking = true;

  placeComputerChit(game, search);
  game.hooks->pumpMessages();
  if (stoppedByUser(game)) return;

  tradeComputerShares(game, search);
  if (stoppedByUser(game)) return;

  game.hooks->pumpMessages();
  if (stoppedByUser(game)) return;

  game.hooks->postEndTurn();
  s.computerThinking = false;
}

}  // namespace ardovance
