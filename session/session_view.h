// What the session tells a view, on the session's thread: a view with a
// thread of its own hands each call over to it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/game_state.h"
#include "question.h"
#include "request.h"
#include "turn_queue.h"

namespace ardovance {

// A copy of the game as it stands, with what the view cannot work out from
// it alone.
struct Snapshot {
  std::uint64_t number = 0;  // counts up with each one sent
  std::shared_ptr<const GameState> state;
  bool canUndo = false;
  bool canRedo = false;
  // What the menus offer: a placement under way counts as placed.
  bool placed = false;
  // The rules asked for the menus to follow the game since the last one.
  bool menusChanged = false;
  // The board's size changed, or the view must repaint everything.
  bool relayout = false;
  // The graph's figures changed.
  bool graphChanged = false;
  // The session is inside a computer's turn (between its steps).
  bool computerMoving = false;
  // Sent in the middle of a rules call, before a question or a search: the
  // game as it is drawn meanwhile, not a step to follow (a computer's turn
  // is still followed step by step).
  bool midCall = false;
  // The turns played since the last snapshot, in order.
  std::vector<PlayedTurn> turns;
};

class SessionView {
 public:
  virtual ~SessionView() = default;
  virtual void changed(const Snapshot& snapshot) = 0;
  // Answered later, from any thread, with Session::answer.
  virtual void ask(const Question& question) = 0;
  virtual void beep() = 0;
  virtual void finished(const RequestDone& done) = 0;
};

}  // namespace ardovance
