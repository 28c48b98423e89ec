// One program for the window's tests on the offscreen platform: each class
// runs in turn and the exit status counts the failures.
#include <QApplication>
#include <QtTest>

#include "paint_test.h"
#include "placing_test.h"
#include "scratch_settings.h"
#include "window_test.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  int failures = 0;
  {
    ardovance::ui::testing::WindowTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::PaintTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::PlacingTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::TurnTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::ProgramTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
