#include "engine/mergers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/random.h"
#include "engine/squares.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

constexpr double tierThreeTwoSquareBonus = 376.5625;

// Company 6 (A1, B1, price 7.5) meets company 1 (D1, E1, price 40) at C1.
struct BonusCase {
  const char* name;
  std::vector<std::int32_t> holdings;  // shares of company 6, player by player
  std::vector<double> bonusShare;      // bonus as a fraction of the pool
};

TEST(Mergers, MajorityAndMinorityBonuses) {
  const BonusCase cases[] = {
      {"5 3 3 0", {5, 3, 3, 0}, {1.0, 0.25, 0.25, 0.0}},
      {"4 4 2", {4, 4, 2}, {0.5, 0.5, 0.5}},
      {"5 0", {5, 0}, {1.0, 0.0}},
      {"1 1", {1, 1}, {0.75, 0.75}},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int players = static_cast<int>(c.holdings.size());
    Table t(players);
    t.board({"66.11"});
    std::vector<double> cashBefore(players + 1);
    for (int p = 1; p <= players; ++p) {
      t.s.players[p].shares[6] = c.holdings[p - 1];
      cashBefore[p] = t.s.players[p].cash;
      t.hooks.shareOptionAnswers.push_back(ShareOption::Keep);
    }
    ASSERT_TRUE(t.place("C1"));
    ASSERT_EQ(t.hooks.mergers.size(), 1u);
    const auto& report = t.hooks.mergers[0];
    EXPECT_EQ(report.defunct, "SupraCo Fuel Resources");
    EXPECT_EQ(report.survivor, "Imperial Oil and Gas");
    for (int p = 1; p <= players; ++p) {
      const double bonus = c.bonusShare[p - 1] * tierThreeTwoSquareBonus;
      EXPECT_DOUBLE_EQ(t.s.players[p].cash - cashBefore[p], bonus) << "player " << p;
      EXPECT_DOUBLE_EQ(report.rows[p - 1].second, bonus);
      EXPECT_EQ(report.rows[p - 1].first, c.holdings[p - 1]);
    }
    for (const char* square : {"A1", "B1", "C1", "D1", "E1"}) EXPECT_EQ(t.at(square), 1);
    EXPECT_EQ(t.s.companies[6].price, 0.0);
    EXPECT_DOUBLE_EQ(t.s.companies[1].price, 46.0);
  }
}

TEST(Mergers, ShareOptionsSellTradeAndKeepInPlayerOrder) {
  Table t(3);
  t.board({"66.11"});
  t.s.players[1].shares[6] = 7;
  t.s.players[2].shares[6] = 4;
  t.s.players[3].shares[6] = 2;
  t.s.currentPlayer = 2;  // asked in player order, not from the mover
  t.hooks.shareOptionAnswers = {ShareOption::Trade, ShareOption::Sell, ShareOption::Keep};
  const double cash2 = t.s.players[2].cash;
  ASSERT_TRUE(t.place("C1"));
  EXPECT_EQ(t.s.players[1].shares[6], 0);
  EXPECT_EQ(t.s.players[1].shares[1], 3);  // 7 traded two for one
  EXPECT_EQ(t.s.players[2].shares[6], 0);
  // The sale is at the defunct price before the merger; the bonus is the
  // minority half of the pool.
  EXPECT_DOUBLE_EQ(t.s.players[2].cash - cash2, 4 * 7.5 + tierThreeTwoSquareBonus / 2);
  EXPECT_EQ(t.s.players[3].shares[6], 2);  // kept, worth nothing while closed
  EXPECT_EQ(wealth(t.s, 3), t.s.players[3].cash);
  EXPECT_TRUE(t.hooks.shareOptionAnswers.empty());
}

TEST(Mergers, EqualPricesAbsorbTheSquaresOwnCompany) {
  Table t;
  t.board({"33.44"});  // both priced 20; C1 joins 3, met first on the left
  t.hooks.shareOptionAnswers = {};
  ASSERT_TRUE(t.place("C1"));
  for (const char* square : {"A1", "B1", "C1", "D1", "E1"}) EXPECT_EQ(t.at(square), 4);
}

TEST(Mergers, ThreeCompaniesMergeLastNeighbourFirstIntoTheGrowingSurvivor) {
  // X = company 1 (12 squares, price 60) on the left of N14, Y = company 3
  // (12 squares, price 50) above it, Z = company 2 (2 squares, price 40) right.
  Table t(2, 26, 26);
  std::vector<std::string> rows(26, std::string(26, '.'));
  for (int c = 1; c <= 12; ++c) rows[13][c] = '1';
  for (int r = 1; r <= 12; ++r) rows[r][13] = '3';
  rows[13][14] = '2';
  rows[13][15] = '2';
  t.board(rows);
  ASSERT_DOUBLE_EQ(t.s.companies[1].price, 60);
  ASSERT_DOUBLE_EQ(t.s.companies[3].price, 50);
  ASSERT_DOUBLE_EQ(t.s.companies[2].price, 40);
  t.s.players[2].shares[3] = 4;
  t.s.players[2].shares[2] = 2;
  t.hooks.shareOptionAnswers = {ShareOption::Sell, ShareOption::Sell};
  const double cash = t.s.players[2].cash;
  ASSERT_TRUE(t.place("N14"));
  ASSERT_EQ(t.hooks.mergers.size(), 2u);
  EXPECT_EQ(t.hooks.mergers[0].defunct, "Colored Cube Oil Co.");
  EXPECT_EQ(t.hooks.mergers[1].defunct, "American Natural Gas Co.");
  EXPECT_EQ(t.hooks.mergers[1].survivor, "Imperial Oil and Gas");
  // Each pass pays from its own defunct company's price, and sells at it.
  const double zPass = 2000.0 + 2 * 40.0;  // a sole holder takes the whole pool
  const double yPass = (50 * 0.5 * 85 + 250) + 4 * 50.0;
  EXPECT_DOUBLE_EQ(t.s.players[2].cash - cash, zPass + yPass);
  EXPECT_EQ(companySizes(t.s)[1], 12 + 1 + 2 + 12);
  EXPECT_EQ(t.s.companies[2].price, 0.0);
  EXPECT_EQ(t.s.companies[3].price, 0.0);
}

// Mergers on random crowded boards, three or four companies at a square
// among them: every square of a company merged away, wherever it lies,
// takes the survivor's code, and no other square changes but the placed
// one and the unincorporated squares beside it.
TEST(Mergers, EverySquareOfTheMergedCompaniesJoinsTheSurvivorOnRandomBoards) {
  Random pick(3105);
  int merged = 0;
  for (int b = 0; b < 200; ++b) {
    Table t(2, 15, 12);
    // Random boards let companies touch, which the rules never leave: the
    // merger's squares are what is checked here, not the board as a whole.
    t.game.checkedEachStep = false;
    GameState& s = t.s;
    const int fill = 30 + pick.below(50);
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) {
        s.board[c][r].company =
            static_cast<std::uint8_t>(pick.below(100) < fill ? pick.below(unincorporated + 1) : 0);
      }
    }
    recomputePrices(s);
    int column = -1;
    int row = -1;
    for (int tries = 0; tries < 200 && column < 0; ++tries) {
      const int c = pick.below(s.options.columnCount);
      const int r = pick.below(s.options.rowCount);
      const SquareLook look = lookAround(s, c, r);
      if (s.code(c, r) == emptySquare && look.company != unincorporated && look.merges) {
        column = c;
        row = r;
      }
    }
    if (column < 0) continue;
    const Board before = s.board;
    ASSERT_TRUE(t.place(squareName(column, row)));
    ++merged;
    const int survivor = s.code(column, row);
    SCOPED_TRACE("board " + std::to_string(b) + ", " + squareName(column, row));
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) {
        const int was = before[c][r].company;
        const bool placedOrAbsorbed =
            (c == column && r == row) ||
            (was == unincorporated && std::abs(c - column) + std::abs(r - row) == 1);
        const bool mergedAway = isCompany(was) && !s.companies[was].open();
        const int expected = placedOrAbsorbed || mergedAway ? survivor : was;
        ASSERT_EQ(s.code(c, r), expected) << squareName(c, r);
      }
    }
  }
  EXPECT_GT(merged, 100);
}

TEST(Mergers, ComputerTradesOnlyWhenHalfTheSurvivorBeatsFourFifthsOfTheDefunct) {
  GameState s;
  s.companies[3].price = 40;
  for (const auto& [survivorPrice, expected] :
       {std::pair{64.0, ShareOption::Sell}, std::pair{64.5, ShareOption::Trade},
        std::pair{40.0, ShareOption::Sell}}) {
    s.companies[1].price = survivorPrice;
    EXPECT_EQ(tradeWorthwhile(s, 3, 1), expected) << survivorPrice;
  }
}

TEST(Mergers, AllComputerGamesShowNoStatisticsButPayTheSame) {
  Table t;
  t.board({"66.11"});
  t.s.allComputers = true;
  t.s.players[1].shares[6] = 3;
  t.hooks.shareOptionAnswers = {ShareOption::Keep};
  const double cash = t.s.players[1].cash;
  ASSERT_TRUE(t.place("C1"));
  EXPECT_TRUE(t.hooks.mergers.empty());
  EXPECT_DOUBLE_EQ(t.s.players[1].cash - cash, tierThreeTwoSquareBonus);
}

}  // namespace
}  // namespace ardovance
