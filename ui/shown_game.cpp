/*
 * Replaces the held game with the session's next copy and works out what that changes on screen.
 * The squares are compared before the old state is moved out, the companies afterwards against the
 * copy kept of it.
 */
#include "ui/shown_game.h"

namespace ardovance::ui {

ShownGame::Change ShownGame::take(const Snapshot& snapshot, bool dragging) {
  const GameState& next = *snapshot.state;
  Change change;
  change.resized = next.options.columnCount != state.options.columnCount ||
                   next.options.rowCount != state.options.rowCount;
  if (!change.resized) {
    for (int column = 0; column < next.options.columnCount; ++column) {
      for (int row = 0; row < next.options.rowCount; ++row) {
        if (next.board[column][row].company != state.board[column][row].company) {
          change.squares.emplace_back(column, row);
        }
      }
    }
  }
  // Read before the exchange, which overwrites it with the session's value.
  const bool dragShown = state.dragImageShown;
  const GameState previous = std::exchange(state, next);
  state.dragImageShown = dragShown && dragging;
  canUndo = snapshot.canUndo;
  canRedo = snapshot.canRedo;
  placed = snapshot.placed;
  computerMoving = snapshot.computerMoving;
  midRule = snapshot.midCall;
  bool companiesChanged = false;
  for (int k = 1; k <= companyCount; ++k) {
    companiesChanged = companiesChanged || previous.companies[k].price != next.companies[k].price ||
                       previous.companies[k].dividend != next.companies[k].dividend;
  }
  // A game starting or ending redraws the panel even when no price or dividend moved.
  change.companyPanel = companiesChanged || previous.noGame != next.noGame;
  return change;
}

}  // namespace ardovance::ui
