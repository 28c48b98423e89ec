/*
 * Checks the money side of companies: price, dividend and merger bonus by company size, the wealth
 * and dividends that players draw from them, and the repaint of the company panel. The price table
 * lays a company on an otherwise empty board and lets recomputeCompanies derive its figures from
 * the squares, so board contents must be in place before that call.
 */
#include "engine/prices.h"

#include <gtest/gtest.h>

#include "support/scenario.h"

namespace ardovance {
namespace {

struct PriceCase {
  int company;
  int size;
  double price;
  double dividend;
  double bonus;
};

// Sizes 2, 3, 10, 20 and 45 of each tier, and one past the cap.
const PriceCase priceCases[] = {
    {1, 2, 40, 1.875, 2000},           {3, 2, 20, 0.2, 1100},
    {6, 2, 7.5, 0.075, 376.5625},      {2, 3, 42, 1.9625, 2080},
    {4, 3, 23, 0.23, 1227.5},          {7, 3, 10.648, 0.1065, 429.69},
    {1, 10, 56, 2.575, 2640},          {5, 10, 44, 0.44, 2120},
    {8, 10, 32.685, 0.3269, 801.56},   {2, 20, 76, 3.45, 3440},
    {3, 20, 74, 0.74, 3395},           {6, 20, 64.167, 0.6417, 1332.81},
    {1, 45, 126, 5.6375, 5440},        {4, 45, 149, 1.49, 6582.5},
    {7, 45, 142.870, 1.4287, 2660.94}, {7, 60, 142.870, 1.4287, 2660.94},
};

TEST(Prices, PriceDividendAndBonusBySizeAndTier) {
  for (const PriceCase& t : priceCases) {
    SCOPED_TRACE("company " + std::to_string(t.company) + " size " + std::to_string(t.size));
    NullHooks hooks;
    Game game(hooks);
    // The largest board leaves room for size 60: two full columns hold 52 squares and the third
    // takes the other 8.
    game.state.options.columnCount = 26;
    game.state.options.rowCount = 26;
    // Lay the company out column by column from the top left corner.
    for (int i = 0; i < t.size; ++i) game.state.board[i / 26][i % 26].company = t.company;
    recomputeCompanies(game);
    const Company& company = game.state.companies[t.company];
    // The tolerances follow the table, whose prices are rounded to three decimals, dividends to
    // four and bonuses to two.
    EXPECT_NEAR(company.price, t.price, 0.001);
    EXPECT_NEAR(company.dividend, t.dividend, 0.0001);
    EXPECT_NEAR(mergerBonus(game.state, t.company), t.bonus, 0.01);
    for (int k = 1; k <= companyCount; ++k) {
      if (k != t.company) {
        EXPECT_EQ(game.state.companies[k].price, 0.0);
      }
    }
  }
}

// In the table above, company 1 starts at 40 for size 2 and gains 2 per square, company 3 starts
// at 20 and gains 3. Both reach 80 at size 22; at 23 it is 82 against 83.
TEST(Prices, TierTwoOvertakesTierOneAfterSize22) {
  EXPECT_EQ(priceForSize(3, 22), priceForSize(1, 22));
  EXPECT_GT(priceForSize(3, 23), priceForSize(1, 23));
}

TEST(Prices, WealthCountsOpenCompaniesOnlyAndDividendsPayHolders) {
  GameState state;
  state.playerCount = 2;
  testing::layBoard(state, {"11.33"});
  state.players[1].cash = 100;
  state.players[1].shares[1] = 10;  // 40 each
  state.players[1].shares[3] = 2;   // 20 each
  state.players[1].shares[6] = 50;  // closed: worth nothing
  EXPECT_DOUBLE_EQ(wealth(state, 1), 100 + 400 + 40);
  creditDividends(state, 1);
  EXPECT_DOUBLE_EQ(state.players[1].cash, 100 + 10 * 1.875 + 2 * 0.2);
  // Player 2 holds no shares yet, so the cash must stay exactly the same.
  const double before = state.players[2].cash;
  creditDividends(state, 2);
  EXPECT_EQ(state.players[2].cash, before);
  EXPECT_EQ(openCompanyCount(state.companies), 2);
  state.players[2].shares[3] = 5;
  EXPECT_EQ(totalSharesHeld(state, 3), 7);
}

TEST(Prices, CompanyPanelRepaintsOnlyWhenDirtyAndIsAlwaysCleared) {
  struct CountingHooks : NullHooks {
    int repaints = 0;
    void repaintCompanyPanel() override { ++repaints; }
  } hooks;
  Game game(hooks);
  recomputeCompanies(game);
  EXPECT_EQ(hooks.repaints, 0);
  // The flag alone decides: the first recompute found it clear and painted nothing, this one
  // paints once and clears it.
  game.state.companyPanelDirty = true;
  recomputeCompanies(game);
  EXPECT_EQ(hooks.repaints, 1);
  EXPECT_FALSE(game.state.companyPanelDirty);
}

}  // namespace
}  // namespace ardovance
