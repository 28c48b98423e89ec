// The posted-message loop for programs without a window: WM_END_TURN runs
// endTurn and WM_COMPUTER_TURN runs computerTurn, in the order they were
// posted, exactly as the window's own message loop will.
#pragma once

#include <functional>

#include "engine/game.h"
#include "nearest_rival.h"

namespace ardovance {

void dispatchPosted(Game& game, PostedMessage message, RivalSearch search = nearestRival);

// Runs messages from the queue until it is empty or `stop` says so (tested
// before each message). Returns how many ran.
long runPostedMessages(Game& game, ScriptedHooks& hooks, const std::function<bool()>& stop = {},
                       RivalSearch search = nearestRival);

}  // namespace ardovance
