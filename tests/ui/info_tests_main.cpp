/*
 * Runs the three information test classes in turn under one QApplication with scratch settings,
 * and exits with 0 when no test failed.
 */
#include <QApplication>
#include <QtTest>

#include "info_tests.h"
#include "scratch_settings.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  int failures = 0;
  InfoDialogsTest dialogs;
  failures += QTest::qExec(&dialogs, argc, argv);
  GraphWindowTest graph;
  failures += QTest::qExec(&graph, argc, argv);
  InfoWiringTest wiring;
  failures += QTest::qExec(&wiring, argc, argv);
  // The sum is reduced to 1 because Unix keeps eight bits of an exit status: 256 would read as 0.
  return failures == 0 ? 0 : 1;
}
