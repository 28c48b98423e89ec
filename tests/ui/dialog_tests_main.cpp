// The dialog tests: one Qt Test class per group of dialogs, all run here.
#include <QApplication>

#include "dialog_tests.h"
#include "scratch_settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  int failures = 0;
  for (const auto& run : ardovance::ui::test::dialogTestSuites()) failures += run(argc, argv);
  return failures == 0 ? 0 : 1;
}

namespace ardovance::ui::test {

std::vector<SuiteRunner>& dialogTestSuites() {
  static std::vector<SuiteRunner> suites;
  return suites;
}

}  // namespace ardovance::ui::test
