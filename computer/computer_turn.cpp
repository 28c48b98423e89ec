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

// Every computer's turn, around its placement and its trading. Messages run
// only between the steps, so the game is looked at after each pump; the turn
// ends only by posting EndTurn, which runs the same end of turn as a human's.
template <class Place, class Trade>
void playSteps(Game& game, Place place, Trade trade) {
  GameState& s = game.state;
  if (!computerMayPlay(s)) return;
  const std::uint32_t serial = s.gameSerial;
  s.computerThinking = true;

  game.hooks->pumpMessages();
  if (stoppedByUser(game, serial)) return;

  place();
  game.hooks->pumpMessages();
  if (stoppedByUser(game, serial)) return;

  trade();
  game.hooks->pumpMessages();
  if (stoppedByUser(game, serial)) return;

  postMessage(game, PostedMessage::EndTurn);
  s.computerThinking = false;
}

}  // namespace

bool computerMayPlay(const GameState& state) {
  return !state.noGame && state.current().isComputer && !state.placedThisTurn;
}

void computerTurn(Game& game, RivalSearch search) {
  // An Expert searches its placement and trading plan together.
  if (computerMayPlay(game.state) && game.state.current().kind == PlayerKind::Expert) {
    TradePlan plan = TradePlan::Smart;
    playSteps(
        game, [&] { placeExpertChit(game, plan); }, [&] { applyExpertTrades(game, plan); });
    return;
  }
  playSteps(
      game, [&] { placeComputerChit(game, search); }, [&] { tradeComputerShares(game, search); });
}

void searchedExpertTurn(Game& game, const ExpertMove& move) {
  playSteps(
      game, [&] { applyExpertMove(game, move); }, [&] { applyExpertTrades(game, move.plan); });
}

}  // namespace ardovance
