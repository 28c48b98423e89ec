#include "message_loop.h"

#include "computer_turn.h"
#include "engine/turns.h"

namespace ardovance {

void dispatchPosted(Game& game, PostedMessage message) {
  switch (message) {
    case PostedMessage::EndTurn: endTurn(game); break;
    case PostedMessage::ComputerTurn: computerTurn(game); break;
  }
}

long runPostedMessages(Game& game, ScriptedHooks& hooks, const std::function<bool()>& stop) {
  long ran = 0;
  while (!hooks.posted.empty()) {
    if (stop && stop()) break;
    const PostedMessage message = hooks.posted.front();
    hooks.posted.pop_front();
    dispatchPosted(game, message);
    ++ran;
  }
  return ran;
}

}  // namespace ardovance
