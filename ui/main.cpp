#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ardovance"));
  QApplication::setApplicationVersion(QStringLiteral(ARDOVANCE_VERSION));
  ardovance::ui::MainWindow window;
  window.show();
  return QApplication::exec();
}
