// The posted-message loop of a program without a window: messages run one at
// a time, in the order they were posted, through dispatchPosted, as the
// window's message loop will run them.
#pragma once

#include <functional>

#include "computer/message_loop.h"
#include "scripted_hooks.h"

namespace ardovance {

// Runs messages from the queue until it is empty or `stop` says so (tested
// before each message). Returns how many were taken off the queue.
long runPostedMessages(Game& game, ScriptedHooks& hooks, const std::function<bool()>& stop = {},
                       RivalSearch search = nearestRival);

}  // namespace ardovance
