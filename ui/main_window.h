// The one frame window: it owns the game, and shows the board, the hand, the
// panels and the ribbon.
#pragma once

#include <QMainWindow>

namespace ardovance::ui {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace ardovance::ui
