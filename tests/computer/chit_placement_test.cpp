#include "computer/chit_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "computer/nearest_rival.h"
#include "computer_table.h"
#include "engine/consistency.h"

namespace ardovance {
namespace {

using testing::ComputerTable;
using testing::seedDrawing;

// Scores the chit of `square` in slot 1 the way placeComputerChit does.
double scoreOf(ComputerTable& t, const std::string& square) {
  t.give(square, 1);
  t.s.drawingSuspended = true;
  const double score = scoreChit(t.game, 1);
  t.s.drawingSuspended = false;
  return score;
}

// Scoring

TEST(ChitScore, EachCaseOfTheScoreAndTheBoardIsLeftAsItWas) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* chit;
    bool limitOn;
    // shares of player 1 and player 2, per company
    std::vector<std::tuple<int, int, int>> holdings;
    double expected;
  };
  // Company 6 has price 7.5 and bonus 376.5625; company 1 price 40.
  const Case cases[] = {
      {"founding company 1 without the limit", {"U......"}, "B1", false, {}, 500.0},
      {"founding company 3 once 1 and 2 are open",
       {"U......", ".......", "11.22.."},
       "B1",
       false,
       {},
       250.0},
      {"founding company 6 once 1 to 5 are open",
       {"U......", ".......", "11.22..", ".......", "33.44.55"},
       "B1",
       false,
       {},
       93.75},
      {"founding with the default limit adds a fifth of 2500", {"U......"}, "B1", true, {}, 1000.0},
      {"growth without shares", {"33....."}, "C1", true, {}, notLeaderGrowthScore},
      {"growth tied for the lead", {"33....."}, "C1", true, {{3, 4, 4}}, notLeaderGrowthScore},
      {"growth of company 3 with 10 shares and no rival near",
       {"33......11"},
       "C1",
       true,
       {{3, 10, 0}, {1, 5, 0}},
       30.0},
      {"growth of company 3 as the only open company", {"33....."}, "C1", true, {{3, 10, 0}}, 30.0},
      {"growth toward a rival it leads",
       {"11...66"},
       "C1",
       true,
       {{1, 10, 0}, {6, 4, 0}},
       20.0 + 1.2 * 506.5625},
      {"growth toward a rival led by another",
       {"11...66"},
       "C1",
       true,
       {{1, 10, 0}, {6, 0, 4}},
       20.0 + 1.2 * notLeaderMergerGain},
      {"merger of 6 into 1 led alone", {"66.11"}, "C1", true, {{6, 4, 0}}, 506.5625},
      {"merger of 6 into 1 led jointly", {"66.11"}, "C1", true, {{6, 4, 4}}, notLeaderMergerGain},
      // 3 and 4 cost the same; the chit joins 3, met first, which is absorbed.
      {"equal prices absorb the adjoining company", {"33.44"}, "C1", true, {{3, 5, 0}}, 1100.0},
      {"equal prices: leading the other one gains nothing",
       {"33.44"},
       "C1",
       true,
       {{4, 5, 0}},
       notLeaderMergerGain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComputerTable t;
    t.s.options.shareLimitOn = c.limitOn;
    t.board(c.rows);
    for (const auto& [company, mine, theirs] : c.holdings) {
      t.player(1).shares[company] = mine;
      t.player(2).shares[company] = theirs;
    }
    const std::vector<int> before = t.codes();
    EXPECT_DOUBLE_EQ(scoreOf(t, c.chit), c.expected);
    EXPECT_EQ(t.codes(), before);
  }
}

TEST(ChitScore, LoneChitScoresOneToTwentyFromTheRandomSource) {
  bool seen[21] = {};
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    ComputerTable t;
    t.board({"11"});
    t.game.random.seed(seed);
    Random replay = t.game.random;
    const double score = scoreOf(t, "H8");
    ASSERT_EQ(score, 1 + replay.below(loneChitScoreRange));
    seen[static_cast<int>(score)] = true;
  }
  EXPECT_FALSE(seen[0]);
  for (int v = 1; v <= 20; ++v) EXPECT_TRUE(seen[v]) << v;
}

TEST(ChitScore, MergerAroundThreeCompaniesWeighsOnlyTheLastNeighbourLeftAboveBelowRight) {
  // B2 joins 1 (right, the dearest) and touches 7 (left) and 6 (below). The
  // merger takes 7 first (last of above, below, left, right), but the score
  // weighs 1 with 6 (last of left, above, below, right).
  ComputerTable t;
  t.board({"....", "7.11", ".6.."});
  t.player(1).shares[7] = 4;  // leading 7 counts for nothing here
  EXPECT_DOUBLE_EQ(scoreOf(t, "B2"), notLeaderMergerGain);
  t.player(1).shares[6] = 3;
  const double six = t.s.companies[6].price;
  EXPECT_DOUBLE_EQ(scoreOf(t, "B2"), mergerBonus(t.s, 6) + 3 * (40.0 - six));
}

// Rival distance

TEST(NearestRival, ScansColumnByColumnAndStopsAtTwo) {
  ComputerTable t;
  // Company 1 at A1 and A2. From A1 the scan meets 3 at B3 (2.24), then 2 at
  // C1 (2.0) and stops, although 3 lies 1.41 from A2.
  t.board({"1.2", "1..", ".3."});
  const RivalDistance near = nearestRival(t.s, 1);
  EXPECT_DOUBLE_EQ(near.distance, 2.0);
  EXPECT_EQ(near.rival, 2);

  t.board({"1...", "1...", "....", "..3.", "........6"});
  const RivalDistance far = nearestRival(t.s, 1);
  EXPECT_DOUBLE_EQ(far.distance, std::sqrt(4.0 + 4.0));
  EXPECT_EQ(far.rival, 3);
}

TEST(NearestRival, NoRivalNearerThanSevenOrFewerThanTwoOpenCompanies) {
  ComputerTable t;
  t.board({"33"});
  EXPECT_EQ(nearestRival(t.s, 3).rival, 3);
  EXPECT_EQ(nearestRival(t.s, 3).distance, noRivalDistance);
  t.board({"33.......66"});
  EXPECT_EQ(nearestRival(t.s, 3).rival, 1);
  EXPECT_EQ(nearestRival(t.s, 3).distance, noRivalDistance);
}

// Placement

TEST(ComputerPlacement, PlacesTheBestChitAndOnEqualScoresTheLowerSlot) {
  ComputerTable t;
  t.s.options.shareLimitOn = false;
  t.s.options.hideChitsOnPlay = true;
  t.board({"U.....U", ".......", "...33.."});
  t.player(1).shares[3] = 10;
  t.give("F3", 1);  // grows 3: 30
  t.give("B1", 2);  // founds 1: 500
  t.give("F1", 3);  // founds 1 too: 500, but a later slot
  const bool hidden = t.s.chitsHidden;
  placeComputerChit(t.game);
  EXPECT_EQ(t.at("B1"), 1);
  EXPECT_EQ(t.at("A1"), 1);
  EXPECT_EQ(t.at("F1"), emptySquare);
  EXPECT_EQ(t.player(1).shares[1], 10);
  EXPECT_FALSE(t.slot(2).inHand);
  EXPECT_TRUE(t.slot(1).inHand);
  EXPECT_TRUE(t.slot(3).inHand);
  EXPECT_TRUE(t.s.placedThisTurn);
  EXPECT_EQ(t.s.chitsHidden, hidden);  // a computer's hand is never toggled
  EXPECT_FALSE(t.s.drawingSuspended);
  EXPECT_TRUE(t.hooks.unanswered.empty());  // the computer chose its company itself
  EXPECT_EQ(checkConsistency(t.s), std::nullopt);
}

TEST(ComputerPlacement, DiscardsTheFirstUsableOrBlockedChitWhenNothingScoresAboveZero) {
  for (const bool showDiscards : {false, true}) {
    SCOPED_TRACE(showDiscards ? "showing discards" : "hiding discards");
    ComputerTable t;
    t.s.showDiscards = showDiscards;
    t.board({"33....44"});
    t.player(2).shares[3] = 1;
    t.give("C1", 2);  // -100: player 2 leads 3
    t.give("F1", 3);  // -100: nobody holds 4
    testing::RecordingHooks hooks;
    t.game.hooks = &hooks;
    placeComputerChit(t.game);
    EXPECT_FALSE(t.slot(2).inHand);
    EXPECT_TRUE(t.slot(3).inHand);
    EXPECT_TRUE(t.s.placedThisTurn);
    EXPECT_EQ(t.s.pool.squareStatus[2][0], squareDiscarded);
    EXPECT_EQ(t.at("C1"), emptySquare);
    // Trial codes are never drawn; only a shown discard redraws its square.
    using Drawn = std::vector<std::pair<int, int>>;
    EXPECT_EQ(hooks.drawn, (showDiscards ? Drawn{{2, 0}} : Drawn{}));
  }
}

TEST(ComputerPlacement, BlockedOnlyHandDiscardsItsFirstBlockedChit) {
  ComputerTable t;
  t.board({"U...U"});
  t.block("B1", 2);
  t.block("D1", 4);
  placeComputerChit(t.game);
  EXPECT_FALSE(t.slot(2).blocked);
  EXPECT_FALSE(t.slot(2).inHand);
  EXPECT_TRUE(t.slot(4).blocked);
  EXPECT_EQ(t.s.pool.squareStatus[1][0], squareDiscarded);
  EXPECT_EQ(t.at("B1"), emptySquare);
  EXPECT_TRUE(t.s.placedThisTurn);
}

TEST(ComputerPlacement, EmptyHandStillCountsAsPlaced) {
  ComputerTable t;
  t.board({"11"});
  const std::vector<int> before = t.codes();
  placeComputerChit(t.game);
  EXPECT_TRUE(t.s.placedThisTurn);
  EXPECT_EQ(t.codes(), before);
}

TEST(ComputerPlacement, DumbPlayerScalesEveryScoreByAFactorDrawnForEverySlot) {
  ComputerTable t(PlayerKind::Dumb, 2, 15, 12, 3);
  t.s.options.shareLimitOn = false;
  t.board({"U.....U"});
  t.give("B1", 2);
  t.give("F1", 3);
  // Both would score 500. The empty slot 1 draws its factor too, so 0.30
  // and 0.70 fall to the two chits and make the later one the best.
  t.game.random.seed(seedDrawing({0, 30, 70}));
  placeComputerChit(t.game);
  EXPECT_DOUBLE_EQ(t.slot(2).score, 150.0);
  EXPECT_DOUBLE_EQ(t.slot(3).score, 350.0);
  EXPECT_EQ(t.at("F1"), 1);
  EXPECT_EQ(t.at("B1"), emptySquare);
}

TEST(ComputerPlacement, DumbPlayerWithZeroFactorsDiscardsGoodChits) {
  ComputerTable t(PlayerKind::Dumb, 2, 15, 12, 2);
  t.s.options.shareLimitOn = false;
  t.board({"U.....U"});
  t.give("B1", 1);
  t.give("F1", 2);
  t.game.random.seed(seedDrawing({0, 0}));
  placeComputerChit(t.game);
  EXPECT_EQ(t.at("B1"), emptySquare);
  EXPECT_EQ(t.at("F1"), emptySquare);
  EXPECT_FALSE(t.slot(1).inHand);
  EXPECT_EQ(t.s.pool.squareStatus[1][0], squareDiscarded);
  EXPECT_TRUE(t.slot(2).inHand);
}

// Chits are tried out on the board only while no message can run: the
// placement never pumps, so the window never sees a trial code.
TEST(ComputerPlacement, LetsNoMessageRunWhileChitsAreTriedOut) {
  ComputerTable t;
  // C1 grows 1 toward 6, which the player leads: two rival searches.
  t.board({"11...66", ".......", "U......"});
  t.player(1).shares[1] = 10;
  t.player(1).shares[6] = 4;
  t.give("C1", 1);
  t.give("B3", 2);
  int pumps = 0;
  t.hooks.onPump = [&] { ++pumps; };
  placeComputerChit(t.game);
  EXPECT_EQ(pumps, 0);
  EXPECT_TRUE(t.s.placedThisTurn);
  EXPECT_FALSE(t.s.drawingSuspended);
}

}  // namespace
}  // namespace ardovance
