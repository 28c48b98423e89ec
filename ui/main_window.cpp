#include "ui/main_window.h"

namespace ardovance::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Ardovance"));
}

}  // namespace ardovance::ui
