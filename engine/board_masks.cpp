#include "board_masks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ardovance {

namespace {

// The copy as it stood after the last read that found the board changed
// other than square by square: a search's simulations each start from the
// same position and leave the copy at their own end, so the next one's
// start is taken back whole instead of read again column by column.
thread_local BoardMasks lastJump;

void readColumn(BoardMasks& read, const GameState& s, int c, int rows) {
  const auto& column = s.board[c];
  // A code beyond the board's goes to the unread last entry, without a
  // branch.
  std::array<RowMask, unincorporated + 2> found{};
  std::array<std::uint8_t, unincorporated + 2> counted{};
  for (int r = 0; r < rows; ++r) {
    const int code = std::min<int>(column[r].company, unincorporated + 1);
    found[code] |= RowMask{1} << r;
    ++counted[code];
  }
  RowMask any = 0;
  for (int k = 1; k <= companyCount; ++k) any |= found[k];
  const int i = c + maskPadding;
  const std::uint32_t bit = std::uint32_t{1} << c;
  for (int k = 0; k <= unincorporated; ++k) {
    read.own[k][i] = found[k];
    read.rival[k][i] = any & ~found[k];
    read.columnsOf[k] = (read.columnsOf[k] & ~bit) | (found[k] != 0 ? bit : 0);
    read.count[k] += counted[k] - read.columnCount[c][k];
    read.columnCount[c][k] = counted[k];
  }
  read.board[c] = column;
}

bool sameColumns(const BoardMasks& read, const GameState& s, int from, int to) {
  return std::memcmp(read.board[from].data(), s.board[from].data(),
                     (to - from) * sizeof(s.board[0])) == 0;
}

// Columns from up to `to` differ from the copy somewhere: those that do are
// read again, found by halving the span, so that the one or two columns a
// placement changes cost a few comparisons rather than one for each column.
void readChanged(BoardMasks& read, const GameState& s, int from, int to, int rows) {
  while (to - from > 1) {
    const int middle = from + (to - from) / 2;
    if (sameColumns(read, s, from, middle)) {
      from = middle;
      continue;
    }
    if (!sameColumns(read, s, middle, to)) readChanged(read, s, middle, to, rows);
    to = middle;
  }
  readColumn(read, s, from, rows);
}

}  // namespace

thread_local constinit SquaresSetSinceRead squaresSetSinceRead;
thread_local constinit BoardMasks lastReadMasks;

const BoardMasks& readBoardMasks(const GameState& s) {
  const int columns = s.options.columnCount;
  const int rows = s.options.rowCount;
  BoardMasks& read = lastReadMasks;
  if (read.rows != rows || read.columns != columns) {
    // Columns beyond the board's stay empty.
    read = BoardMasks{.generation = read.generation + 1};
    read.rows = rows;
    read.columns = columns;
    for (int c = 0; c < columns; ++c) readColumn(read, s, c, rows);
    squaresSetSinceRead.board = &s.board;
    squaresSetSinceRead.count = 0;
    return read;
  }
  // The squares noted since the last read of this board first, each taken
  // alone if it differs (a trial code set and taken back does not).
  SquaresSetSinceRead& noted = squaresSetSinceRead;
  if (noted.board == &s.board) {
    for (int i = 0; i < noted.count; ++i) {
      const auto [c, r] = noted.squares[i];
      const int now = s.board[c][r].company;
      if (now != read.board[c][r].company) patchBoardMasks(c, r, now);
    }
  }
  noted.board = &s.board;
  noted.count = 0;
  // One comparison of the whole board, then of parts of it only when
  // something differs. The rows below the board's are compared too: they
  // never change in a game, and a difference there costs only a column read
  // again.
  if (sameColumns(read, s, 0, columns)) return read;
  const std::uint64_t generation = read.generation + 1;
  if (lastJump.rows == rows && lastJump.columns == columns &&
      sameColumns(lastJump, s, 0, columns)) {
    read = lastJump;
  } else {
    readChanged(read, s, 0, columns, rows);
    lastJump = read;
  }
  read.generation = generation;
  return read;
}

void patchBoardMasks(int c, int r, int now) {
  BoardMasks& read = lastReadMasks;
  const int was = read.board[c][r].company;
  read.board[c][r].company = static_cast<std::uint8_t>(now);
  const int i = c + maskPadding;
  const RowMask bit = RowMask{1} << r;
  const std::uint32_t columnBit = std::uint32_t{1} << c;
  if (was <= unincorporated) {
    read.own[was][i] &= ~bit;
    if (read.own[was][i] == 0) read.columnsOf[was] &= ~columnBit;
    --read.count[was];
    --read.columnCount[c][was];
  }
  if (now <= unincorporated) {
    read.own[now][i] |= bit;
    read.columnsOf[now] |= columnBit;
    ++read.count[now];
    ++read.columnCount[c][now];
  }
  // No empty square is a company's: the rivals of the empty code are every
  // company's squares.
  const RowMask any = (read.rival[emptySquare][i] & ~bit) | (isCompany(now) ? bit : 0);
  for (int k = 0; k <= unincorporated; ++k) read.rival[k][i] = any & ~read.own[k][i];
  ++read.generation;
}

}  // namespace ardovance
