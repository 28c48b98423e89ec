// The aids beside the game's own window: Undo and Redo within a turn, the
// standings, the title bar and the record of finished games.
#pragma once

#include <QObject>

namespace ardovance::ui::testing {

class UndoWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void keysTakeBackAndRedoAPlacementAndATrade();
  void refusedDuringTheComputersPauseAndAcrossTurns();
};

}  // namespace ardovance::ui::testing
