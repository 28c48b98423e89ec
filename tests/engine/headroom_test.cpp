// Counts that play only ever adds to stop at the largest value a 32-bit
// count holds instead of wrapping, whatever a loaded file started them at.
#include <gtest/gtest.h>

#include <limits>

#include "engine/mergers.h"
#include "engine/turns.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

TEST(Headroom, FoundersSharesStopWhereTheCompanysTotalWouldOverflow) {
  Table t;
  t.board({"U.U"});
  t.s.players[1].shares[6] = 5;
  t.s.players[2].shares[6] = largest - 9;  // kept from an earlier company 6
  t.hooks.companyAnswers = {6};
  ASSERT_TRUE(t.place("B1"));
  EXPECT_EQ(t.s.players[1].shares[6], 9);
  EXPECT_EQ(totalSharesHeld(t.s, 6), largest);
}

TEST(Headroom, TradedSharesStopWhereTheSurvivorsTotalWouldOverflow) {
  Table t;
  t.board({"66.11"});
  t.s.players[1].shares[6] = 100;
  t.s.players[2].shares[1] = largest - 10;
  t.hooks.shareOptionAnswers = {ShareOption::Trade};
  ASSERT_TRUE(t.place("C1"));
  EXPECT_EQ(t.s.players[1].shares[6], 0);
  EXPECT_EQ(t.s.players[1].shares[1], 10);
  EXPECT_EQ(totalSharesHeld(t.s, 1), largest);
}

TEST(Headroom, TurnCounterStopsAtItsLargestValue) {
  Table t;
  t.s.turnsPlayed = largest - 1;
  for (int turn = 0; turn < 3; ++turn) {
    t.s.placedThisTurn = true;
    ASSERT_TRUE(endTurn(t.game));
    EXPECT_EQ(t.s.turnsPlayed, largest);
  }
}

TEST(Headroom, PoolEmptyCounterStopsAtItsLargestValue) {
  // One player with one chit: the threshold is 0, so the game goes on.
  Table t(1, 15, 12, 1);
  t.s.pool.poolCount = 0;
  t.s.turnsSincePoolEmpty = largest - 1;
  t.s.placedThisTurn = true;
  endTurn(t.game);
  EXPECT_EQ(t.s.turnsSincePoolEmpty, largest);
  t.s.noGame = false;
  t.s.placedThisTurn = true;
  endTurn(t.game);
  EXPECT_EQ(t.s.turnsSincePoolEmpty, largest);
}

}  // namespace
}  // namespace ardovance
