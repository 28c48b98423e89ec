#include "message_loop.h"

#include "computer_turn.h"
#include "engine/turns.h"

namespace ardovance {

void dispatchPosted(Game& game, PostedMessage message, RivalSearch search) {
  switch (message) {
    case PostedMessage::EndTurn:
      endTurn(game);
      break;
    case PostedMessage::ComputerTurn:
      computerTurn(game, search);
      break;
  }
}

long runPostedMessages(Game& game, ScriptedHooks& hooks, const std::function<bool()>& stop,
                       RivalSearch search) {
  long ran = 0;
  while (!hooks.posted.empty()) {
    if (stop && stop()) break;
    const PostedMessage message = hooks.posted.front();
    hooks.posted.pop_front();
    dispatchPosted(game, message, search);
    ++ran;
  }
  return ran;
}

}  // namespace ardovance
