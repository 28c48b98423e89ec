// One program for following the computers and the preferences, on the
// offscreen platform with settings of its own.
#include <QApplication>
#include <QtTest>

#include "follow_tests.h"
#include "scratch_settings.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  int failures = 0;
  {
    ardovance::ui::testing::TurnLogTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::SameGameTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::MarksTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::PaceTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    ardovance::ui::testing::PreferencesTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
