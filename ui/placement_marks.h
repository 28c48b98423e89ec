// The squares placed since a player last moved, for the outlines the board
// draws over them. Each player has a set: every placement joins the sets of
// the others, and a player's own placement or discard empties that player's
// set. The set shown is the viewer's: the human to move, else the last human
// who was to move, else the next human in turn order; with no human at all
// nothing is marked. A new game, a load or any board that lost squares starts
// again with nothing marked.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "engine/game_state.h"

namespace ardovance::ui {

using SquareSet = std::bitset<static_cast<std::size_t>(maxColumns) * maxRows>;
constexpr std::size_t squareIndex(int column, int row) {
  return static_cast<std::size_t>(column) * maxRows + static_cast<std::size_t>(row);
}

class PlacementMarks {
 public:
  // The board as it stands counts as seen by every player.
  void restart(const GameState& state);
  // Takes in what changed since the last look: squares placed (by the
  // player to move) and that player's own move.
  void observe(const GameState& state);

  const SquareSet& shown() const { return m_shown; }
  // The player whose marks are shown; 0 for none.
  int viewer() const { return m_viewer; }

 private:
  int viewerOf(const GameState& state) const;

  std::uint32_t m_serial = 0;
  SquareSet m_occupied;
  std::array<SquareSet, maxPlayers + 1> m_since{};
  int m_lastHuman = 0;
  int m_viewer = 0;
  SquareSet m_shown;
};

}  // namespace ardovance::ui
