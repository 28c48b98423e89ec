/*
 * Checks each gesture against the current phase, then hands it to the placing or trading code,
 * which decides the rest. The tests run in a set order, because the first that fails picks the
 * refusal shown: a message, a beep or nothing. A false return leaves the game's own state as it
 * was or passes on the result of the called request.
 */
#include "gestures.h"

#include "trading.h"
#include "turns.h"

namespace ardovance {

bool requestEndTurn(Game& game) {
  if (!humanMayAct(game)) return false;
  if (refuseEndBeforePlacing(game)) return false;
  game.hooks->post({PostedMessage::EndTurn, game.state.gameSerial, turnStamp(game.state)});
  return true;
}

bool requestPlaceFromList(Game& game, const BlankSquareQuestion& askSquare) {
  GameState& s = game.state;
  if (!s.noGame && s.current().isComputer) {
    refuseComputerThinking(game);
    return false;
  }
  if (s.placedThisTurn) {
    game.hooks->beep();
    return false;
  }
  if (s.noGame) {
    refuseNoGame(game);
    return false;
  }
  const int slot =
      game.hooks->chooseChit(s.options.chitsPerHand, s.current().hand, ChitChooserMode::Play);
  // Slots count from 1, so a choice of 0 ends the command without a message.
  if (slot < 1 || slot > s.options.chitsPerHand) return false;
  return requestPlaceChit(game, slot, askSquare);
}

bool requestDoubleClick(Game& game, const DoubleClickTarget& target,
                        const BlankSquareQuestion& askSquare) {
  if (!humanMayAct(game)) return false;
  if (!target.inHand) return tradeShares(game, target.letter, target.number);
  if (game.state.chitsHidden || target.slot == 0) return false;
  return requestPlaceChit(game, target.slot, askSquare);
}

bool requestDragStart(Game& game, int slot) {
  GameState& s = game.state;
  if (s.placedThisTurn || s.noGame) return false;
  if (s.current().isComputer) {
    refuseComputerThinking(game);
    return false;
  }
  // The range test must precede the indexing below; slot 0 ends here silently, an emptied slot
  // beeps.
  if (s.chitsHidden || slot < 1 || slot > s.options.chitsPerHand) return false;
  if (!s.current().hand[slot].inHand) {
    game.hooks->beep();
    return false;
  }
  return true;
}

}  // namespace ardovance
