// Runs the scripted hooks' posted messages through their turn queue, for a
// caller that holds the hooks rather than the queue: the same as
// hooks.posted.run(game, stop, search).
#pragma once

#include <functional>

#include "scripted_hooks.h"

namespace ardovance {

// Runs messages until the queue is empty or `stop` says so (asked before
// each message). Returns how many were taken off the queue.
inline long runPostedMessages(Game& game, ScriptedHooks& hooks,
                              const std::function<bool()>& stop = {},
                              RivalSearch search = nearestRival) {
  return hooks.posted.run(game, stop, search);
}

}  // namespace ardovance
