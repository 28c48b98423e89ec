// A table whose first player is a computer, with every hand emptied so that a
// test gives the computer exactly the chits it is about, and a recorder of
// square redraws to prove that trial codes are never drawn.
#pragma once

#include <string>
#include <vector>

#include "computer/chit_placement.h"
#include "support/table.h"

namespace ardovance::testing {

// Scripted answers, plus the squares drawn and the player panel redraws.
struct RecordingHooks : ScriptedHooks {
  std::vector<std::pair<int, int>> drawn;
  int panels = 0;
  void drawSquare(int column, int row) override { drawn.emplace_back(column, row); }
  void drawPlayerPanel() override { ++panels; }
};

struct ComputerTable : Table {
  explicit ComputerTable(PlayerKind kind = PlayerKind::Smart, int players = 2, int columns = 15,
                         int rows = 12, int chits = 5)
      : Table(players, columns, rows, chits) {
    for (int p = 1; p <= s.playerCount; ++p) {
      for (Chit& chit : s.players[p].hand) chit = Chit{};
    }
    s.current().kind = kind;
    s.current().isComputer = true;
  }

  Player& player(int p) { return s.players[p]; }
  const Chit& slot(int i) const { return s.current().hand[i]; }

  void block(const std::string& square, int slot) {
    give(square, slot);
    s.current().hand[slot].inHand = false;
    s.current().hand[slot].blocked = true;
  }

  // Every square code, to compare the board before and after a trial.
  std::vector<int> codes() const {
    std::vector<int> all;
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) all.push_back(s.code(c, r));
    }
    return all;
  }
};

// A seed whose next draws below 100 are the given Dumb factors, found by trying.
inline std::uint64_t seedDrawing(const std::vector<int>& factors) {
  for (std::uint64_t seed = 1;; ++seed) {
    Random random(seed);
    bool match = true;
    for (int f : factors) match = match && random.below(dumbFactorRange) == f;
    if (match) return seed;
  }
}

}  // namespace ardovance::testing
