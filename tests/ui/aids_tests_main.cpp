// One program for the aids beside the game's window, on the offscreen
// platform with settings of its own.
#include <QApplication>
#include <QtTest>

#include "aids_tests.h"
#include "scratch_settings.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  int failures = 0;
  {
    ardovance::ui::testing::UndoWindowTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::StandingsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::TitleTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::RecordTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
