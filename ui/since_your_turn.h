// The status bar's line of what changed since the person to move last
// moved: chits placed, companies founded or merged away, and the others'
// trades in the companies this person holds. Made once per turn.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/engine_hooks.h"
#include "engine/game_state.h"
#include "ui/placement_marks.h"

namespace ardovance::ui {

class SinceYourTurn {
  Q_DECLARE_TR_FUNCTIONS(SinceYourTurn)

 public:
  // The line to show now (empty: none), or nothing when the line stays as it
  // is. `shownLine` is the View menu's tick.
  std::optional<QString> follow(const GameState& shown, bool shownLine);
  // Forgets what each person saw (a new game or a load).
  void restart();

 private:
  // What each person saw last while they were to move.
  struct Seen {
    SquareSet occupied;
    std::array<bool, companyCount + 1> open{};
    std::array<std::array<std::int32_t, companyCount + 1>, maxPlayers + 1> shares{};
  };
  std::array<std::optional<Seen>, maxPlayers + 1> m_seen{};
  std::optional<TurnStamp> m_personTurn;  // the person's turn the line was made for
};

}  // namespace ardovance::ui
