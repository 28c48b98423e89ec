// Each dialog test file registers a function that runs its test class.
#pragma once

#include <functional>
#include <vector>

namespace ardovance::ui::test {

using SuiteRunner = std::function<int(int, char**)>;
std::vector<SuiteRunner>& dialogTestSuites();

// Registers a test class at start-up: ARDOVANCE_DIALOG_SUITE(OptionsDialogTest).
struct SuiteRegistration {
  explicit SuiteRegistration(SuiteRunner run) { dialogTestSuites().push_back(std::move(run)); }
};

}  // namespace ardovance::ui::test

#define ARDOVANCE_DIALOG_SUITE(Class)                                      \
  static const ardovance::ui::test::SuiteRegistration registration##Class( \
      [](int argc, char** argv) {                                          \
        Class suite;                                                       \
        return QTest::qExec(&suite, argc, argv);                           \
      })
