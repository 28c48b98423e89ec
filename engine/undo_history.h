// What Undo and Redo keep of the turn being played: the rules' part of the
// game before each step of the person to move (a placement or a discard with
// the answers it asked, a trade), so that taking a step back restores the
// game exactly, its random source included, and nothing of the view or the
// options. Held by the Game; the rules in undo.h read and change it.
#pragma once

#include <vector>

#include "engine_hooks.h"
#include "game_state.h"
#include "random.h"

namespace ardovance {

struct GameSnapshot {
  RulesState rules;
  Random random;
};

struct UndoHistory {
  // The turn the steps belong to; steps of any other turn are gone.
  TurnStamp turn;
  std::vector<GameSnapshot> undo;  // the game before each step, oldest first
  std::vector<GameSnapshot> redo;  // the game before each step taken back, latest last
  // The step under way asked another person a question: what came before it
  // can no longer be taken back.
  bool sealed = false;
};

}  // namespace ardovance
