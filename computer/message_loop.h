// The handler of the two posted turn messages: EndTurn runs endTurn and
// ComputerTurn runs computerTurn. The window's turn driver and the programs
// without a window call exactly this for each message they take off their
// queue.
#pragma once

#include "engine/game.h"
#include "nearest_rival.h"

namespace ardovance {

// Runs the message unless it belongs to an earlier game (its serial is not
// the state's), or is a person's End Turn whose turn is over: such a message
// is dropped, false, and nothing happens. Otherwise returns true, except for
// an end of turn that was refused.
bool dispatchPosted(Game& game, Posted posted, RivalSearch search = nearestRival);

// Whether dispatching `posted` now would play a computer's turn.
bool postedTurnWillPlay(const GameState& state, Posted posted);

}  // namespace ardovance
