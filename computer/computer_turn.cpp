#include "computer_turn.h"

#include "chit_placement.h"
#include "expert_player.h"
#include "share_trading.h"

namespace ardovance {

namespace {

// The user ended the game, or started or loaded another, while the window
// ran its messages: the turn stops where it stands, without handing over.
bool stoppedByUser(Game& game, std::uint32_t serial) {
  if (!game.state.noGame && game.state.gameSerial == serial) return false;
  game.hooks->drawPlayerPanel();
  game.state.computerThinking = false;
  return true;
}

}  // namespace

// Messages run only between the steps, so the game is looked at after each
// pump; the turn ends only by posting EndTurn, which runs the same end of
// turn as a human's.
bool computerMayPlay(const GameState& state) {
  return !state.noGame && state.current().isComputer && !state.placedThisTurn;
}

void computerTurn(Game& game, RivalSearch search) {
  GameState& s = game.state;
  if (!computerMayPlay(s)) return;
  const std::uint32_t serial = s.gameSerial;
  s.computerThinking = true;

  game.hooks->pumpMessages();
  if (stoppedByUser(game, serial)) return;

  // An Expert searches its placement and trading plan together.
  const bool expert = s.current().kind == PlayerKind::Expert;
  TradePlan plan = TradePlan::Smart;
  if (expert) {
    placeExpertChit(game, plan);
  } else {
    placeComputerChit(game, search);
  }
  game.hooks->pumpMessages();
  if (stoppedByUser(game, serial)) return;

  if (expert) {
    applyExpertTrades(game, plan);
  } else {
    tradeComputerShares(game, search);
  }
  game.hooks->pumpMessages();
  if (stoppedByUser(game, serial)) return;

  postMessage(game, PostedMessage::EndTurn);
  s.computerThinking = false;
}

}  // namespace ardovance
