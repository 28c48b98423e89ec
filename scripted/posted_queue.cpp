/*
 * Takes each queued message off before dispatching it, so messages posted while it runs join the
 * queue behind it.
 */
#include "posted_queue.h"

namespace ardovance {

long runPostedMessages(Game& game, ScriptedHooks& hooks, const std::function<bool()>& stop,
                       RivalSearch search) {
  long ran = 0;
  while (!hooks.posted.empty()) {
    if (stop && stop()) break;
    const Posted message = hooks.posted.front();
    hooks.posted.pop_front();
    dispatchPosted(game, message, search);
    ++ran;
  }
  return ran;
}

}  // namespace ardovance
