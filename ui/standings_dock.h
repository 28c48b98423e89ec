// The standings: a dock with one row per player, in player order: the kind
// (Human, Dumb, Smart, Expert), cash, the shares held of each company, net
// worth (the engine's wealth, shares at their prices) and rank, the player
// to move marked. It shows what every player may know of the others; never
// a hand.
#pragma once

#include <QDockWidget>
#include <functional>

#include "engine/game_state.h"

class QTableWidget;

namespace ardovance::ui {

class StandingsDock : public QDockWidget {
  Q_OBJECT

 public:
  // The columns after the player's name.
  enum Column { Kind = 0, Cash = 1, FirstCompany = 2 };
  static constexpr int netWorthColumn = FirstCompany + companyCount;
  static constexpr int rankColumn = netWorthColumn + 1;
  static constexpr int columnCount = rankColumn + 1;
  // Put before the name of the player to move.
  static constexpr char16_t toMoveMark = u'\u25B6';

  explicit StandingsDock(QWidget* parent = nullptr);

  // Rewrites the rows from the state; cheap enough for every redraw.
  void showStandings(const GameState& state);
  QTableWidget* table() const { return m_table; }
  // The dock's height with every row shown, its title included.
  int wholeHeight() const;
  // Called when the number of rows changes, to make room for them.
  std::function<void()> onRowsChanged;
  // The text of a cell, row 0 being player 1; column -1 is the name.
  QString text(int player, int column) const;

 private:
  QTableWidget* m_table;
};

// The kind's English name, as the record of games stores it; the window
// shows it translated.
const char* kindText(PlayerKind kind);

}  // namespace ardovance::ui
