#include <QApplication>
#include <QtTest>

#include "info_tests.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  int failures = 0;
  InfoDialogsTest dialogs;
  failures += QTest::qExec(&dialogs, argc, argv);
  GraphWindowTest graph;
  failures += QTest::qExec(&graph, argc, argv);
  InfoWiringTest wiring;
  failures += QTest::qExec(&wiring, argc, argv);
  return failures == 0 ? 0 : 1;
}
