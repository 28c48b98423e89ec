/*
 * Checks that a posted message still applies before its kind picks the engine call, so a stale one
 * leaves the game untouched.
 */
#include "message_loop.h"

#include "computer_turn.h"
#include "engine/turns.h"

namespace ardovance {

bool dispatchPosted(Game& game, Posted posted, RivalSearch search) {
  if (postedIsStale(game.state, posted)) return false;
  switch (posted.message) {
    case PostedMessage::EndTurn:
      return endTurn(game);
    case PostedMessage::ComputerTurn:
      computerTurn(game, search);
      return true;
  }
  // Reached only by a value matching neither case; nothing has run.
  return false;
}

// The serial is compared before computerMayPlay, which is therefore asked only about the message's
// own game.
bool postedTurnWillPlay(const GameState& state, Posted posted) {
  return posted.message == PostedMessage::ComputerTurn && posted.gameSerial == state.gameSerial &&
         computerMayPlay(state);
}

}  // namespace ardovance
