// The game as the session sent it last, which the board draws, with what the
// session said beside it that the state alone does not tell.
#pragma once

#include <utility>
#include <vector>

#include "engine/game_state.h"
#include "session/session_view.h"

namespace ardovance::ui {

struct ShownGame {
  GameState state;
  bool canUndo = false;
  bool canRedo = false;
  bool placed = false;  // what the menus offer: a placement under way counts
  bool computerMoving = false;
  // Caught in the middle of a rule (a merger half done while its question is
  // open): drawn, but not a game at rest.
  bool midRule = false;

  // What the board must draw again.
  struct Change {
    bool resized = false;
    std::vector<std::pair<int, int>> squares;  // whose company changed; none when resized
    bool companyPanel = false;
  };
  // Takes the session's next copy in. The drag's image is the view's own: it
  // stays shown only while `dragging`.
  Change take(const Snapshot& snapshot, bool dragging);
};

}  // namespace ardovance::ui
