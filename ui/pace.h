// The computer pace: the pause before each computer turn, chosen in the View
// menu and remembered between runs. One table gives each pace its pause and
// its menu text, in menu order; the menu, the preferences and the turn
// driver all read it.
#pragma once

#include <QtGlobal>
#include <array>
#include <chrono>
#include <cstddef>

namespace ardovance::ui {

enum class ComputerPace { Instant, QuarterSecond, HalfSecond, OneSecond };

struct PaceRow {
  ComputerPace pace;
  std::chrono::milliseconds pause;
  const char* text;  // the View menu's item, translated by the menus
};

inline constexpr std::array<PaceRow, 4> paceTable = {{
    {ComputerPace::Instant, std::chrono::milliseconds(0),
     QT_TRANSLATE_NOOP("ardovance::ui::Menus", "&Instant")},
    {ComputerPace::QuarterSecond, std::chrono::milliseconds(250),
     QT_TRANSLATE_NOOP("ardovance::ui::Menus", "0.&25 Seconds")},
    {ComputerPace::HalfSecond, std::chrono::milliseconds(500),
     QT_TRANSLATE_NOOP("ardovance::ui::Menus", "0.&5 Seconds")},
    {ComputerPace::OneSecond, std::chrono::milliseconds(1000),
     QT_TRANSLATE_NOOP("ardovance::ui::Menus", "&1 Second")},
}};

inline constexpr ComputerPace defaultPace = ComputerPace::HalfSecond;

// The pace's row in the table: its place in the menu.
constexpr std::size_t paceIndex(ComputerPace pace) {
  for (std::size_t i = 0; i < paceTable.size(); ++i) {
    if (paceTable[i].pace == pace) return i;
  }
  return paceIndex(defaultPace);
}

constexpr std::chrono::milliseconds pauseOf(ComputerPace pace) {
  return paceTable[paceIndex(pace)].pause;
}

}  // namespace ardovance::ui
