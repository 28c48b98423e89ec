// The handler of the two posted turn messages: EndTurn runs endTurn and
// ComputerTurn runs computerTurn. The turn queue (session/turn_queue.h)
// calls exactly this for each message it takes off its queue.
#pragma once

#include "engine/game.h"
#include "nearest_rival.h"

namespace ardovance {

// Runs the message unless it belongs to an earlier game (its serial is not
// the state's), or is a person's End Turn whose turn is over: such a message
// is dropped, false, and nothing happens. Otherwise returns true, except for
// an end of turn that was refused.
bool dispatchPosted(Game& game, Posted posted, RivalSearch search = nearestRival);

// Whether the message belongs to an earlier game, or is a person's End Turn
// whose turn is over: dispatchPosted drops it.
inline bool postedIsStale(const GameState& state, Posted posted) {
  return posted.gameSerial != state.gameSerial ||
         (posted.givenIn && !turnGoesOn(state, *posted.givenIn));
}

// Whether dispatching `posted` now would play a computer's turn.
bool postedTurnWillPlay(const GameState& state, Posted posted);

}  // namespace ardovance
