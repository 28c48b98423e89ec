// The end of a game: each player's name, rank and final wealth, in player
// order (not sorted by rank).
#pragma once

#include <QDialog>
#include <vector>

#include "engine/engine_hooks.h"
#include "ui/dialogs/open_modal.h"

namespace ardovance::ui {

class GameOverDialog : public QDialog {
  Q_OBJECT

 public:
  // One line per player, player 1 first; at most six are shown.
  // A reason, when given, is a line of its own under the rules' first line.
  explicit GameOverDialog(const std::vector<GameOverLine>& lines, QWidget* parent = nullptr,
                          const QString& reason = QString());
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// when it is closed.
void openGameOverDialog(QWidget* parent, const std::vector<GameOverLine>& lines,
                        const QString& reason, Reply<> reply);

}  // namespace ardovance::ui
