// How close a company stands to the nearest square of another company: the
// computer players grow toward a rival they could take over and buy what a
// cheaper neighbour could soon absorb.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/board_masks.h"
#include "engine/game.h"

namespace ardovance {

// Reported when no rival square lies nearer.
constexpr double noRivalDistance = 7.0;
// A rival this near ends the search.
constexpr double rivalStopDistance = 2.0;

struct RivalDistance {
  double distance = noRivalDistance;
  int rival = 1;
};

// Every company's squares, a bit per row in each column, taken from the
// board once for the many searches of one evaluation instead of rescanning
// the board for each. The squares a computer tries its chits on change
// during the evaluation; they are named here and read afresh at every
// search. Every other square must keep its code while the index is in use,
// and every company its price. The board is read at the first search, not
// when the index is made.

class RivalIndex {
 public:
  using Rows = std::uint32_t;

  explicit RivalIndex(const GameState& state) : m_state(&state) {}
  // An index for searches that ask only whether a rival is nearer than
  // `nearerThan` (at most 7.0), and which: where none is, a search through it
  // may answer any distance not below that, and any rival.
  RivalIndex(const GameState& state, double nearerThan);

  double nearerThan() const { return m_nearerThan; }
  // The largest squared distance below nearerThan(): up to it a search
  // through this index answers exactly.
  int farthestExact2() const { return m_farthestExact2; }

  // A square whose code may change between searches. Beyond a hand's worth
  // of them the index gives up and reads the whole board at every search.
  void addTrialSquare(int column, int row);

  // The board as the search reads it: this thread's masks of it, the trial
  // squares as they stand now.
  const BoardMasks& read() const {
    // Without trial squares, a copy this index read is still the board
    // while the thread's copy has not changed since: the trading's searches
    // of every company ask one board.
    if (m_trialCount == 0 && !m_readEveryTime && m_read == &threadBoardMasks() &&
        m_read->generation == m_generation) {
      return *m_read;
    }
    return readAgain();
  }

  // Whether two companies are open, found at the first search: the prices
  // stand while the index is used.
  bool twoOpen() const {
    if (m_twoOpen < 0) m_twoOpen = countTwoOpen();
    return m_twoOpen != 0;
  }

 private:
  int countTwoOpen() const;
  const BoardMasks& readAgain() const;

  const GameState* m_state;
  double m_nearerThan = noRivalDistance;
  int m_farthestExact2 = 48;
  bool m_readEveryTime = false;
  // The reading thread's copy of the board, and which of its readings this
  // index took (see nearest_rival.cpp); none before the first search.
  mutable const BoardMasks* m_read = nullptr;
  mutable std::uint64_t m_generation = 0;
  mutable int m_twoOpen = -1;  // not yet known
  // Only as far as m_trialCount: not cleared, since a computer makes an
  // index for every placement and trade.
  std::array<std::pair<std::uint8_t, std::uint8_t>, maxChitsPerHand> m_trials;
  int m_trialCount = 0;
};

// The distance, in squares, from company C to the nearest square of another
// company, and that company, as a scan of the board column by column in both
// loops finds it: the first pair 2.0 or less apart ends the search, so a
// nearer pair later in the scan is not reported, and among equally near
// rivals the first met wins. Nothing nearer than 7.0 reports 7.0 and company
// 1; with fewer than two open companies the rival is C itself. A question of
// the state alone: it changes nothing and lets no message run.
RivalDistance nearestRival(const GameState& state, int company);
// The same, reading the board through an index of it.
RivalDistance nearestRival(const GameState& state, int company, const RivalIndex& index);

// Which search the computer uses: the game's, or another that gives the same
// answers (and may ignore the index), so that they can be measured side by
// side.
using RivalSearch = RivalDistance (*)(const GameState& state, int company, const RivalIndex& index);

}  // namespace ardovance
