// Undo and Redo within a person's own turn. Each step of the turn (the
// placement or discard with the answers it asked, each trade, Sell All) is
// recorded with the game before it, and taking it back restores that game
// exactly; what the player chose about the view, and the options, stay as
// they are. A step can be taken back only while doing so reveals nothing
// and wrongs nobody: never once the turn is over (the next hand is drawn
// then), never past a step that asked another person a merger question,
// and never while a computer is to move.
#pragma once

#include <optional>

#include "game.h"

namespace ardovance {

// Made at the start of a step of the person to move, before it changes
// anything; done() once the step changed the game. A step that asked
// another person a question leaves nothing before it to take back.
class UndoStep {
 public:
  explicit UndoStep(Game& game);
  void done();

 private:
  Game& m_game;
  std::optional<GameSnapshot> m_before;
};

// The rules call this when a person other than the one to move is asked a
// question inside the step under way.
inline void sealUndo(Game& game) { game.undo.sealed = true; }

bool canUndo(const Game& game);
bool canRedo(const Game& game);

// Undo and Redo as commands: refuse with no game and on a computer's turn
// (the shared refusals), and with a box captioned "Undo" or "Redo" when
// there is nothing to take back or to do again. Return whether they acted.
bool requestUndo(Game& game);
bool requestRedo(Game& game);

}  // namespace ardovance
