#include "nearest_rival.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// The same squares folded onto one quarter: each column step and row step
// taken both ways at once, nearest first. Whether some pair lies at a
// distance does not depend on the direction, only which pair is first.
struct Fold {
  int dc;  // 0..reach
  int dr;  // 0..reach
  int d2;
};

constexpr std::size_t countFolds() {
  std::size_t n = 0;
  for (int dc = 0; dc <= reach; ++dc) {
    for (int dr = 0; dr <= reach; ++dr) {
      const int d2 = squared(dc, dr);
      if (d2 > stopDistance2 && d2 < noRivalDistance2) ++n;
    }
  }
  return n;
}

constexpr auto folds = [] {
  std::array<Fold, countFolds()> steps{};
  std::size_t n = 0;
  for (int dc = 0; dc <= reach; ++dc) {
    for (int dr = 0; dr <= reach; ++dr) {
      const int d2 = squared(dc, dr);
      if (d2 > stopDistance2 && d2 < noRivalDistance2) steps[n++] = {dc, dr, d2};
    }
  }
  std::sort(steps.begin(), steps.end(), [](const Fold& a, const Fold& b) { return a.d2 < b.d2; });
  return steps;
}();

// A column of the board as a bit per row (bit r is row r), so that the
// squares near a whole column are tested at once. Columns beyond the board
// are empty padding in the masks.
using Rows = RivalIndex::Rows;
static_assert(maskPadding >= reach, "the masks are padded for any step below 7.0");

// The rows within one or two of those of `m`.
Rows spread1(Rows m) { return m | (m << 1) | (m >> 1); }
Rows spread2(Rows m) { return spread1(m) | (m << 2) | (m >> 2); }

// Every distance a search can answer, as the root of its square taken once.
const std::array<double, noRivalDistance2 + 1> rootOf = [] {
  std::array<double, noRivalDistance2 + 1> r{};
  for (int d2 = 0; d2 <= noRivalDistance2; ++d2) r[d2] = std::sqrt(static_cast<double>(d2));
  return r;
}();

// Bit r of the result is bit r + dr of `m`: the rows a step of dr reaches.
Rows stepRows(Rows m, int dr) { return dr >= 0 ? m >> dr : m << -dr; }

// Which of the squares within 2.0 of row r in the column at `at` holds a
// rival first, as an index into stopOffsets: their rivals taken in scan
// order, a bit each, and the first found at once rather than one by one.
// Some square must hold one.
int firstStopRival(const Rows* at, int r) {
  // Bit j of around(m) is row r + j - 2 of m.
  auto around = [r](Rows m) { return (std::uint64_t{m} << 2) >> r; };
  const std::uint64_t middle = around(at[0]);
  const std::uint64_t found = (around(at[-2]) >> 2 & 1) | (around(at[-1]) >> 1 & 7) << 1 |
                              ((middle & 3) | (middle >> 1 & 0b1100)) << 4 |
                              (around(at[1]) >> 1 & 7) << 8 | (around(at[2]) >> 2 & 1) << 11;
  return std::countr_zero(found);
}
static_assert(stopOffsets[0].dc == -2 && stopOffsets[1].dc == -1 && stopOffsets[1].dr == -1 &&
                  stopOffsets[4].dc == 0 && stopOffsets[4].dr == -2 && stopOffsets[6].dr == 1 &&
                  stopOffsets[8].dc == 1 && stopOffsets[11].dc == 2,
              "the bits of firstStopRival follow the scan order");

// The answer of the plain scan without its cost. That scan pairs every
// square of C (column by column) with every square of the board in the same
// order, keeps strict improvements and stops at the first pair 2.0 or less
// apart. So when such a pair exists, the first one in that order is the
// answer. When none exists, the answer is the least distance below 7.0, with
// the rival of the first pair that reaches it; a square of C whose
// neighbours on the board are all C never takes part, since one of them is
// strictly nearer to any rival it could see.
RivalDistance searchRival(const GameState& s, const Rows* own, const Rows* rival,
                          std::uint32_t ownColumns, int farthestExact2) {
  const int columns = s.options.columnCount;
  const int rows = s.options.rowCount;
  const Rows onBoard = (Rows{1} << rows) - 1;

  // A pair 2.0 or less apart: the first square of C, in scan order, with a
  // rival in reach, then its first such rival in scan order.
  for (std::uint32_t left = ownColumns; left != 0; left &= left - 1) {
    const int c = std::countr_zero(left);
    const int i = c + reach;
    const Rows near = rival[i - 2] | rival[i + 2] | spread1(rival[i - 1]) | spread1(rival[i + 1]) |
                      spread2(rival[i]);
    const Rows hits = own[i] & near;
    if (hits == 0) continue;
    const int r = std::countr_zero(hits);
    const Offset& o = stopOffsets[firstStopRival(rival + i, r)];
    return {rootOf[o.d2], s.code(c + o.dc, r + o.dr)};
  }

  // The least distance below 7.0, one distance at a time, nearest first,
  // each step tried from every column at once.
  // Only the span of C's columns is written and read: a company is one
  // group, so its columns seldom leave a gap, and a gap is written empty.
  if (ownColumns == 0) return {};
  ColumnMasks frontier;
  const Rows ownOrOff = ~onBoard;
  // A column off the board is all "own or off", chosen without a branch:
  // the masks are padded there.
  auto ownOrOffAt = [&](int i) {
    const Rows off =
        -static_cast<Rows>(static_cast<unsigned>(i - reach) >= static_cast<unsigned>(columns));
    return own[i] | ownOrOff | off;
  };
  int firstColumn = columns;
  int lastColumn = -1;
  const int spanEnd = std::bit_width(ownColumns);
  for (int c = std::countr_zero(ownColumns); c < spanEnd; ++c) {
    const int i = c + reach;
    const Rows here = ownOrOffAt(i);
    const Rows surrounded = ownOrOffAt(i - 1) & ownOrOffAt(i + 1) & ((here << 1) | 1) & (here >> 1);
    frontier[i] = own[i] & ~surrounded;
    if (frontier[i] != 0) {
      firstColumn = std::min(firstColumn, c);
      lastColumn = c;
    }
  }
  const int from = firstColumn + reach;
  const int to = lastColumn + reach;
  auto seen = [&](const Fold& f) {
    Rows any = 0;
    for (int i = from; i <= to; ++i) {
      const Rows r = rival[i - f.dc] | rival[i + f.dc];
      any |= frontier[i] & ((r >> f.dr) | (r << f.dr));
    }
    return any != 0;
  };
  int best2 = noRivalDistance2;
  if (firstColumn <= lastColumn) {
    // Beyond the distances asked about, "none within 7.0" is answer enough.
    for (const Fold& f : folds) {
      if (f.d2 > farthestExact2) break;
      if (seen(f)) {
        best2 = f.d2;
        break;
      }
    }
  }
  if (best2 == noRivalDistance2) return {};

  // The first pair at that distance in scan order.
  const auto level = std::equal_range(farOffsets.begin(), farOffsets.end(), Offset{0, 0, best2},
                                      [](const Offset& a, const Offset& b) { return a.d2 < b.d2; });
  for (std::uint32_t left = ownColumns; left != 0; left &= left - 1) {
    const int c = std::countr_zero(left);
    const int i = c + reach;
    if (frontier[i] == 0) continue;
    Rows hits = 0;
    for (auto o = level.first; o != level.second; ++o) {
      hits |= frontier[i] & stepRows(rival[i + o->dc], o->dr);
    }
    if (hits == 0) continue;
    const int r = std::countr_zero(hits);
    for (auto o = level.first; o != level.second; ++o) {
      if ((stepRows(rival[i + o->dc], o->dr) >> r) & 1) {
        return {rootOf[best2], s.code(c + o->dc, r + o->dr)};
      }
    }
  }
  return {};  // not reached: some pair is that near
}

}  // namespace

RivalIndex::RivalIndex(const GameState& state, double nearerThan)
    : m_state(&state), m_nearerThan(nearerThan) {
  // A computer asks with the same limit at every trade: the last one's
  // answer is kept by each thread.
  thread_local double lastNearerThan = -1.0;
  thread_local int lastFarthestExact2 = 0;
  if (nearerThan == lastNearerThan) {
    m_farthestExact2 = lastFarthestExact2;
    return;
  }
  // The largest squared distance whose root is below `nearerThan`, with the
  // very root the answer would carry: the square of the limit gives it but
  // where the limit lies within a rounding of a root, and two roots tell.
  auto below = [&](int d2) { return std::sqrt(static_cast<double>(d2)) < nearerThan; };
  const double square = std::min(nearerThan * nearerThan, double{noRivalDistance2});
  int d2 = square > 0.0 ? static_cast<int>(std::ceil(square)) - 1 : 0;
  while (d2 > 0 && !below(d2)) --d2;
  while (d2 + 1 < noRivalDistance2 && below(d2 + 1)) ++d2;
  m_farthestExact2 = d2;
  lastNearerThan = nearerThan;
  lastFarthestExact2 = d2;
}

void RivalIndex::addTrialSquare(int column, int row) {
  if (m_trialCount == static_cast<int>(m_trials.size())) {
    m_readEveryTime = true;
    return;
  }
  m_trials[m_trialCount++] = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}

namespace {

// The masks of a code no square can hold.
constexpr ColumnMasks noSquares{};

}  // namespace

const BoardMasks& RivalIndex::readAgain() const {
  const GameState& s = *m_state;
  // Read at the first search; again only when the thread's copy has since
  // changed (another index's board, or the rules'), or with too many trial
  // squares. Otherwise only the trial squares can differ from the copy.
  if (m_readEveryTime || m_read != &threadBoardMasks() || m_read->generation != m_generation) {
    m_read = &readBoardMasks(s);
    m_generation = m_read->generation;
    return *m_read;
  }
  for (int i = 0; i < m_trialCount; ++i) {
    const auto [c, r] = m_trials[i];
    const int now = s.code(c, r);
    if (now == m_read->board[c][r].company) continue;
    patchBoardMasks(c, r, now);
    m_generation = m_read->generation;
  }
  return *m_read;
}

int RivalIndex::countTwoOpen() const {
  // Looked at only as far as the second.
  int open = 0;
  for (int k = 1; k <= companyCount && open < 2; ++k) open += m_state->companies[k].price > 0.0;
  return open >= 2;
}

RivalDistance nearestRival(const GameState& state, int company) {
  return nearestRival(state, company, RivalIndex(state));
}

RivalDistance nearestRival(const GameState& state, int company, const RivalIndex& index) {
  if (!index.twoOpen()) return {noRivalDistance, company};
  const BoardMasks& read = index.read();
  if (company < 0 || company > unincorporated) {
    return searchRival(state, noSquares.data(), read.rival[emptySquare].data(), 0,
                       index.farthestExact2());
  }
  return searchRival(state, read.own[company].data(), read.rival[company].data(),
                     read.columnsOf[company], index.farthestExact2());
}

}  // namespace ardovance
