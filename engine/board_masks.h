// Each code's squares as a mask of rows in every column, kept by each thread
// for the board it read last. The rules and the computers ask the same board
// many questions in a turn (the sizes after a placement, the nearest rivals
// of a computer's placement and trading), and comparing the board with the
// copy costs far less than reading it square by square: only the columns
// that differ are read again. Nothing here is kept in the game: every answer
// comes from the board as it stands when it is asked.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "game_state.h"

namespace ardovance {

using RowMask = std::uint32_t;  // bit r is row r

// Empty columns on either side of the masks, wide enough for any step of
// the rival search (below 7.0), so that it reads past the edge without a test.
constexpr int maskPadding = 6;
static_assert(maxRows <= 32 - maskPadding, "a column and its farthest step fit in a mask");
static_assert(maxColumns <= 32, "the columns of a code fit in a mask");

// Index column + maskPadding.
using ColumnMasks = std::array<RowMask, maxColumns + 2 * maskPadding>;

struct BoardMasks {
  Board board{};  // the board as read; every row of each column in use is copied
  // For each code 0..9: its squares, and every company's but its own.
  std::array<ColumnMasks, unincorporated + 1> own{};
  std::array<ColumnMasks, unincorporated + 1> rival{};
  std::array<std::uint32_t, unincorporated + 1> columnsOf{};  // a bit per column holding it
  std::array<int, unincorporated + 1> count{};                // squares of each code
  std::array<std::array<std::uint8_t, unincorporated + 1>, maxColumns> columnCount{};
  int columns = -1;
  int rows = -1;
  // Changes whenever the copy changes, so that a reader knows whether what
  // it read is still here.
  std::uint64_t generation = 1;
};

// This thread's copy brought up to the board of `state`. A code beyond 9 is
// in no mask and no count.
const BoardMasks& readBoardMasks(const GameState& state);

// This thread's copy; only the functions here write it.
extern thread_local constinit BoardMasks lastReadMasks;

// This thread's copy as it stands, read or not. Inline: a search asks for
// it at every look.
inline const BoardMasks& threadBoardMasks() { return lastReadMasks; }

// One square of the board has changed to `now` since this thread's copy
// last read it, and nothing else has: the copy takes the change alone.
void patchBoardMasks(int column, int row, int now);

// The squares set on the board this thread read last since that read; a
// placement sets a few, a merger may set more than are worth noting.
struct SquaresSetSinceRead {
  const Board* board = nullptr;  // none: nothing noted
  int count = 0;
  std::array<std::pair<std::uint8_t, std::uint8_t>, 24> squares{};
};

extern thread_local constinit SquaresSetSinceRead squaresSetSinceRead;

// A rule has just set a square of `state`'s board. When that board is the
// one this thread read last, its next read takes the squares so noted one
// by one rather than searching the board for them; it still compares the
// whole board, so a change made any other way is found as before. Inline:
// every square a rule sets comes here.
inline void noteSquareSet(const GameState& s, int c, int r) {
  SquaresSetSinceRead& noted = squaresSetSinceRead;
  if (noted.board != &s.board) return;
  if (noted.count == static_cast<int>(noted.squares.size())) {
    // Too many to take one by one: the next read searches the board.
    noted.board = nullptr;
    return;
  }
  noted.squares[noted.count++] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
}

}  // namespace ardovance
