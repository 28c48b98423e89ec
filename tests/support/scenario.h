// Small helpers that lay out a board from text, so a test shows its position
// at a glance. '.' is empty, '1'..'8' a company, 'U' an unincorporated chit;
// row strings run top to bottom, characters left to right.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/prices.h"

namespace ardovance::testing {

inline void layBoard(GameState& state, const std::vector<std::string>& rows, int originColumn = 0,
                     int originRow = 0) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      int code = emptySquare;
      if (ch >= '1' && ch <= '8') code = ch - '0';
      if (ch == 'U') code = unincorporated;
      state.board[originColumn + c][originRow + r].company = static_cast<std::uint8_t>(code);
      if (code != emptySquare) {
        state.pool.squareStatus[originColumn + c][originRow + r] = squarePlayed;
        state.pool.undrawn[originColumn + c][originRow + r] = false;
      }
    }
  }
  recomputePrices(state);
}

inline Chit chitAt(const std::string& name) {
  Chit chit;
  chit.letter = name[0];
  chit.number = static_cast<std::int16_t>(std::stoi(name.substr(1)));
  chit.inHand = true;
  return chit;
}

}  // namespace ardovance::testing
