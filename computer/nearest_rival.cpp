#include "nearest_rival.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/prices.h"

namespace ardovance {

namespace {

struct Offset {
  int dc;
  int dr;
  int d2;  // squared distance
};

// A rival this near ends the search, and one this near or nearer is all
// that can be reported, in squared squares (sqrt(4) = 2.0, sqrt(49) = 7.0).
constexpr int stopDistance2 = 4;
constexpr int noRivalDistance2 = 49;
constexpr int reach = 6;  // the farthest column or row step below 7.0

constexpr int squared(int dc, int dr) { return dc * dc + dr * dr; }

// The steps to the squares within 2.0 of a square, in the order the plain
// scan meets them (column, then row), which decides the rival among several
// within 2.0 even when a later one is nearer.
constexpr auto stopOffsets = [] {
  std::array<Offset, 12> steps{};
  std::size_t n = 0;
  for (int dc = -2; dc <= 2; ++dc) {
    for (int dr = -2; dr <= 2; ++dr) {
      const int d2 = squared(dc, dr);
      if (d2 != 0 && d2 <= stopDistance2) steps[n++] = {dc, dr, d2};
    }
  }
  return steps;
}();

constexpr std::size_t countFarOffsets() {
  std::size_t n = 0;
  for (int dc = -reach; dc <= reach; ++dc) {
    for (int dr = -reach; dr <= reach; ++dr) {
      const int d2 = squared(dc, dr);
      if (d2 > stopDistance2 && d2 < noRivalDistance2) ++n;
    }
  }
  return n;
}

// The steps to the squares beyond 2.0 and below 7.0, nearest first and, at
// one distance, in scan order: the first square met at a square's least
// distance is the rival the plain scan keeps for it.
constexpr auto farOffsets = [] {
  std::array<Offset, countFarOffsets()> steps{};
  std::size_t n = 0;
  for (int dc = -reach; dc <= reach; ++dc) {
    for (int dr = -reach; dr <= reach; ++dr) {
      const int d2 = squared(dc, dr);
      if (d2 > stopDistance2 && d2 < noRivalDistance2) steps[n++] = {dc, dr, d2};
    }
  }
  std::sort(steps.begin(), steps.end(), [](const Offset& a, const Offset& b) {
    if (a.d2 != b.d2) return a.d2 < b.d2;
    return a.dc != b.dc ? a.dc < b.dc : a.dr < b.dr;
  });
  return steps;
}();

// One column of the board as a bit per row (bit r is row r), so that the
// squares near a whole column are tested at once. Columns beyond the board
// are kept as empty padding, wide enough for any step below 7.0.
using Rows = std::uint32_t;
static_assert(maxRows <= 32 - reach, "a column and its farthest step fit in a mask");
using ColumnMasks = std::array<Rows, maxColumns + 2 * reach>;

Rows spread(Rows m, int rows) {
  Rows out = m;
  for (int k = 1; k <= rows; ++k) out |= (m << k) | (m >> k);
  return out;
}

// Bit r of the result is bit r + dr of `m`: the rows a step of dr reaches.
Rows stepRows(Rows m, int dr) { return dr >= 0 ? m >> dr : m << -dr; }

// The answer of the plain scan without its cost. That scan pairs every
// square of C (column by column) with every square of the board in the same
// order, keeps strict improvements and stops at the first pair 2.0 or less
// apart. So when such a pair exists, the first one in that order is the
// answer. When none exists, the answer is the least distance below 7.0, with
// the rival of the first pair that reaches it; a square of C whose
// neighbours on the board are all C never takes part, since one of them is
// strictly nearer to any rival it could see.
RivalDistance searchRival(const GameState& s, int company) {
  const int columns = s.options.columnCount;
  const int rows = s.options.rowCount;
  const Rows onBoard = (Rows{1} << rows) - 1;

  ColumnMasks own{};
  ColumnMasks rival{};
  for (int c = 0; c < columns; ++c) {
    Rows mine = 0;
    Rows theirs = 0;
    const auto& column = s.board[c];
    for (int r = 0; r < rows; ++r) {
      const int code = column[r].company;
      mine |= Rows{code == company} << r;
      theirs |= Rows{isCompany(code) && code != company} << r;
    }
    own[c + reach] = mine;
    rival[c + reach] = theirs;
  }
  // A pair 2.0 or less apart: the first square of C, in scan order, with a
  // rival in reach, then its first such rival in scan order.
  for (int c = 0; c < columns; ++c) {
    const int i = c + reach;
    if (own[i] == 0) continue;
    const Rows near = rival[i - 2] | rival[i + 2] | spread(rival[i - 1], 1) |
                      spread(rival[i + 1], 1) | spread(rival[i], 2);
    const Rows hits = own[i] & near;
    if (hits == 0) continue;
    const int r = std::countr_zero(hits);
    for (const Offset& o : stopOffsets) {
      if ((stepRows(rival[i + o.dc], o.dr) >> r) & 1) {
        return {std::sqrt(static_cast<double>(o.d2)), s.code(c + o.dc, r + o.dr)};
      }
    }
  }

  // The least distance below 7.0, one distance at a time, nearest first.
  ColumnMasks frontier{};
  const Rows ownOrOff = ~onBoard;
  auto ownOrOffAt = [&](int i) {
    return i < reach || i >= columns + reach ? ~Rows{0} : own[i] | ownOrOff;
  };
  for (int c = 0; c < columns; ++c) {
    const int i = c + reach;
    const Rows here = ownOrOffAt(i);
    const Rows surrounded = ownOrOffAt(i - 1) & ownOrOffAt(i + 1) & ((here << 1) | 1) & (here >> 1);
    frontier[i] = own[i] & ~surrounded;
  }
  std::size_t first = 0;
  while (first < farOffsets.size()) {
    std::size_t last = first;
    while (last < farOffsets.size() && farOffsets[last].d2 == farOffsets[first].d2) ++last;
    for (int c = 0; c < columns; ++c) {
      const int i = c + reach;
      if (frontier[i] == 0) continue;
      Rows hits = 0;
      for (std::size_t k = first; k < last; ++k) {
        hits |= frontier[i] & stepRows(rival[i + farOffsets[k].dc], farOffsets[k].dr);
      }
      if (hits == 0) continue;
      const int r = std::countr_zero(hits);
      for (std::size_t k = first; k < last; ++k) {
        const Offset& o = farOffsets[k];
        if ((stepRows(rival[i + o.dc], o.dr) >> r) & 1) {
          return {std::sqrt(static_cast<double>(o.d2)), s.code(c + o.dc, r + o.dr)};
        }
      }
    }
    first = last;
  }
  return {};
}

// The window runs its messages only while the board is in its true state.
// Reports whether the user ended the game meanwhile.
bool letMessagesRun(Game& game) {
  if (!game.state.drawingSuspended) game.hooks->pumpMessages();
  if (!game.state.noGame) return false;
  game.hooks->drawPlayerPanel();
  return true;
}

}  // namespace

// The search takes microseconds, so messages run just before and just after
// it instead of at each nearer rival.
RivalDistance nearestRival(Game& game, int company) {
  GameState& s = game.state;
  if (openCompanyCount(s.companies) < 2) return {noRivalDistance, company};
  if (letMessagesRun(game)) return {};
  const RivalDistance nearest = searchRival(s, company);
  if (letMessagesRun(game)) return {};
  return nearest;
}

}  // namespace ardovance
