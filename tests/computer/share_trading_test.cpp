#include "computer/share_trading.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <sstream>

#include "computer/chit_placement.h"
#include "computer_table.h"
#include "engine/new_game.h"
#include "scripted/posted_queue.h"
#include "support/literal_share_trading.h"
#include "support/soak_games.h"

namespace ardovance {
namespace {

using testing::ComputerTable;
using testing::seedDrawing;

TEST(ComputerTrading, WorkedExampleEndsWith21And23SharesAndCash9) {
  ComputerTable t;
  t.s.options.shareLimitOn = false;
  t.board({"111....333"});  // prices 42 and 23, five squares apart
  t.player(1).cash = 1000;
  t.player(1).shares[1] = 10;
  t.player(2).cash = 500;
  t.player(2).shares[1] = 5;
  t.player(2).shares[3] = 20;
  tradeComputerShares(t.game);
  EXPECT_EQ(t.player(1).shares[1], 21);
  EXPECT_EQ(t.player(1).shares[3], 23);
  EXPECT_NEAR(t.player(1).cash, 9.0, 1e-9);
  EXPECT_EQ(t.player(2).shares[3], 20);  // nobody else is touched
  EXPECT_EQ(t.player(2).cash, 500);
}

TEST(ComputerTrading, SingleOpenCompanyTakesAllTheCashAndClosedHoldingsStay) {
  ComputerTable t;
  t.s.options.shareLimitOn = false;
  t.board({"11"});
  t.player(1).cash = 2500;
  t.player(1).shares[5] = 50;  // kept from a merger; company 5 is closed
  tradeComputerShares(t.game);
  EXPECT_EQ(t.player(1).shares[1], 62);
  EXPECT_DOUBLE_EQ(t.player(1).cash, 20.0);
  EXPECT_EQ(t.player(1).shares[5], 50);
}

TEST(ComputerTrading, NegativeWeightBuysNothingByWeightButTakesTheFinalPass) {
  // Company 1 sits beside cheaper 3 (-0.35) and its largest holding would
  // cost more than 0.6 of the cash (-0.2): weight 0.25 - 0.55 becomes 0.
  // Company 3 gets 0.25 + 0.5 + 0.22. The passes buy 19, 12 and 7 of 3 and
  // leave 240, which the final pass puts into 1 first.
  ComputerTable t;
  t.s.options.shareLimitOn = false;
  t.board({"11.33"});
  t.player(1).cash = 1000;
  t.player(2).cash = 10000;  // so its stake in 1 stays under 35 %
  t.player(2).shares[1] = 100;
  tradeComputerShares(t.game);
  EXPECT_EQ(t.player(1).shares[3], 38);
  EXPECT_EQ(t.player(1).shares[1], 6);
  EXPECT_DOUBLE_EQ(t.player(1).cash, 0.0);
}

TEST(ComputerTrading, AllWeightsZeroLeaveEverythingToTheFinalPassInCompanyOrder) {
  // Every company's nearest rival costs as much as itself and another player
  // holds 100 shares of each: every weight is 0.25 - 0.35 - 0.2.
  ComputerTable t;
  t.s.options.shareLimitOn = false;
  t.board({"11.22", "", "", "33.44.55", "", "", "66.77.88"});
  t.player(1).cash = 1000;
  for (int k = 1; k <= companyCount; ++k) t.player(2).shares[k] = 100;
  tradeComputerShares(t.game);
  EXPECT_EQ(t.player(1).shares[1], 25);
  for (int k = 2; k <= companyCount; ++k) EXPECT_EQ(t.player(1).shares[k], 0) << k;
  EXPECT_DOUBLE_EQ(t.player(1).cash, 0.0);
}

TEST(ComputerTrading, ShareLimitCapsTheHoldingAtItsSizeOrTheUnheldShares) {
  struct Case {
    std::int32_t mine;
    std::int32_t total;
    std::int32_t expected;
  };
  // 50 unheld shares are fewer than the 100 held; 500 unheld beat 10 held.
  const Case cases[] = {{100, 1450, 100}, {10, 1000, 500}, {0, 1500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mine) + " of " + std::to_string(c.total));
    ComputerTable t;
    t.board({"11"});
    t.player(1).cash = 100000;
    t.player(1).shares[1] = c.mine;
    t.player(2).shares[1] = c.total - c.mine;
    tradeComputerShares(t.game);
    EXPECT_EQ(t.player(1).shares[1], c.expected);
    EXPECT_DOUBLE_EQ(t.player(1).cash, 100000 + (c.mine - c.expected) * 40.0);
  }
}

TEST(ComputerTrading, HandThatCanGrowACompanyPushesTowardAControllingStake) {
  // With a chit beside 6 and cash for it, the first pass buys the second
  // push target, 1000 shares, instead of the 356 its weight asks for.
  ComputerTable t;
  t.board({"11....66."});
  t.give("I1", 1);
  t.player(1).cash = 10000;
  tradeComputerShares(t.game);
  EXPECT_EQ(t.player(1).shares[6], 1120);
  EXPECT_EQ(t.player(1).shares[1], 40);
  EXPECT_DOUBLE_EQ(t.player(1).cash, 0.0);
}

TEST(ComputerTrading, OnlyTheFirstMergingChitOfTheHandRaisesAWeight) {
  // C1 would absorb 6 into 1; C4 would absorb 3 into 4 (equal prices).
  auto holdings = [](std::vector<std::string> chits) {
    ComputerTable t;
    t.s.options.shareLimitOn = false;
    t.board({"66.11", "", "", "33.44"});
    t.player(1).cash = 1000;
    for (std::size_t i = 0; i < chits.size(); ++i) t.give(chits[i], static_cast<int>(i + 1));
    tradeComputerShares(t.game);
    return t.player(1).shares;
  };
  EXPECT_EQ(holdings({"C1", "C4"}), holdings({"C1"}));
  EXPECT_EQ(holdings({"C4", "C1"}), holdings({"C4"}));
  EXPECT_NE(holdings({"C1"}), holdings({"C4"}));
}

TEST(ComputerTrading, DumbFactorsScaleOnlyTheOpenCompanies) {
  // Two open companies: two draws, both 0, so the weighted passes buy
  // nothing and the final pass spends everything on company 1.
  ComputerTable t(PlayerKind::Dumb);
  t.s.options.shareLimitOn = false;
  t.board({"11.....33"});
  t.player(1).cash = 1000;
  const std::uint64_t seed = seedDrawing({0, 0});
  t.game.random.seed(seed);
  tradeComputerShares(t.game);
  EXPECT_EQ(t.player(1).shares[1], 25);
  EXPECT_EQ(t.player(1).shares[3], 0);
  Random replay(seed);
  replay.below(dumbFactorRange);
  replay.below(dumbFactorRange);
  EXPECT_EQ(t.game.random.below(1000000), replay.below(1000000));
}

TEST(ComputerTrading, MergerAndGrowthTargetsOfAChit) {
  struct Case {
    const char* chit;
    std::optional<int> merger;
    std::optional<int> growth;
  };
  // Row 1: 6 and 1 meet at C1; row 4: 3 and 4 of equal price meet at C4.
  const Case cases[] = {
      {"C1", 6, 1}, {"C4", 3, 3}, {"F1", std::nullopt, 1}, {"J8", std::nullopt, std::nullopt}};
  ComputerTable t;
  t.board({"66.11", "", "", "33.44"});
  const std::vector<int> before = t.codes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chit);
    const Chit chit = testing::chitAt(c.chit);
    EXPECT_EQ(mergerTarget(t.s, chit), c.merger);
    EXPECT_EQ(growthTarget(t.s, chit), c.growth);
    EXPECT_EQ(t.codes(), before);
    EXPECT_FALSE(t.s.drawingSuspended);
  }
  EXPECT_FALSE(anyChitNextToCompany(t.s));
  t.give("J8", 1);
  EXPECT_FALSE(anyChitNextToCompany(t.s));
  t.give("F1", 2);
  EXPECT_TRUE(anyChitNextToCompany(t.s));
  t.s.current().hand[2].inHand = false;
  EXPECT_FALSE(anyChitNextToCompany(t.s));
}

TEST(ComputerTrading, RichestRivalStake) {
  struct Case {
    const char* name;
    int players;
    std::vector<double> cash;                    // players 2.. in order
    std::vector<std::int32_t> sharesOfCompany1;  // players 2.. in order, price 40
    bool expected;
  };
  const Case cases[] = {
      {"a lone player has no rival", 1, {}, {}, false},
      {"a rival with nothing is not measured", 2, {0}, {0}, false},
      {"more than 35 percent", 2, {600}, {10}, true},
      {"exactly 35 percent is not more", 3, {650}, {0}, false},
      {"a stake of exactly 35 percent (280 of 800) is not more", 2, {520}, {7}, false},
      {"a stake just over 35 percent (280 of 799)", 2, {519}, {7}, true},
      {"the first of two equally rich rivals counts", 3, {600, 1000}, {10, 0}, true},
      {"the richest counts, not the boldest", 3, {600, 1001}, {10, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComputerTable t(PlayerKind::Smart, c.players);
    t.board({"11"});
    for (std::size_t i = 0; i < c.cash.size(); ++i) {
      t.player(static_cast<int>(i) + 2).cash = c.cash[i];
      t.player(static_cast<int>(i) + 2).shares[1] = c.sharesOfCompany1[i];
    }
    EXPECT_EQ(richestRivalStake(t.s, 1), c.expected);
  }
}

}  // namespace
}  // namespace ardovance

namespace ardovance {
namespace {

// A fortune beyond what 32 bits of shares can buy, with the limit off or at
// the largest limit a file can hold (which no holding ever reaches): the
// computer invests it up to what a count holds and pays for every share.
TEST(ComputerTrading, FortuneBeyondAShareCountIsInvestedWithinTheCount) {
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  for (const bool limitOn : {false, true}) {
    SCOPED_TRACE(limitOn ? "limit at its largest" : "limit off");
    testing::ComputerTable t;
    t.s.options.shareLimitOn = limitOn;
    t.s.options.shareLimit = largest;
    t.board({"111....333"});
    t.give("D1");  // grows company 1, so the limit's push applies
    t.player(1).cash = 1e12;
    t.player(2).shares[1] = largest - 1000;
    const double before = wealth(t.s, 1);
    tradeComputerShares(t.game);
    std::int64_t bought = 0;
    for (int k = 1; k <= companyCount; ++k) {
      EXPECT_GE(t.player(1).shares[k], 0);
      std::int64_t total = 0;
      for (int p = 1; p <= t.s.playerCount; ++p) total += t.player(p).shares[k];
      EXPECT_LE(total, largest) << "company " << k;
      bought += t.player(1).shares[k];
    }
    EXPECT_EQ(t.player(1).shares[1], 1000);
    EXPECT_GT(bought, 1000'000'000);
    EXPECT_GE(t.player(1).cash, 0.0);
    EXPECT_NEAR(wealth(t.s, 1), before, before * 1e-12);
  }
}

// With the largest limit, twice the limit (the founder's room for a large
// stake) must not wrap: the wealth share counts.
TEST(ComputerTrading, LargestShareLimitLeavesRoomForAFoundersStake) {
  testing::ComputerTable t;
  t.s.options.shareLimitOn = true;
  t.s.options.shareLimit = std::numeric_limits<std::int32_t>::max();
  t.player(1).cash = 1e12;
  const int company = chooseFoundingCompany(t.s);
  EXPECT_DOUBLE_EQ(foundingScore(t.s), t.s.companies[company].basePrice * foundingShareValue +
                                           foundingWealthShare * wealth(t.s, 1));
}

}  // namespace
}  // namespace ardovance

namespace ardovance {
namespace {

// Both tradings from the same game: empty when they leave every player's
// cash (to the bit), holdings and the random source alike.
std::string tradingDisagreement(const Game& game) {
  ScriptedHooks hooks;
  Game fast(hooks);
  Game plain(hooks);
  fast.state = plain.state = game.state;
  fast.random = plain.random = game.random;
  tradeComputerShares(fast);
  testing::literalTradeComputerShares(plain);
  for (int p = 1; p <= game.state.playerCount; ++p) {
    const Player& a = fast.state.players[p];
    const Player& b = plain.state.players[p];
    if (std::bit_cast<std::uint64_t>(a.cash) != std::bit_cast<std::uint64_t>(b.cash) ||
        a.shares != b.shares) {
      std::ostringstream out;
      out.precision(17);
      out << "player " << p << ": cash " << a.cash << " against " << b.cash;
      for (int k = 1; k <= companyCount; ++k) {
        out << ", " << a.shares[k];
        if (a.shares[k] != b.shares[k]) out << "/" << b.shares[k];
      }
      return out.str();
    }
  }
  if (fast.random.below(1 << 30) != plain.random.below(1 << 30)) return "random draws differ";
  return {};
}

// Each purchase's count is a truncated quotient, which the trading finds
// without dividing where it can tell that both truncate alike. Cash a few
// units in the last place from a whole number of shares, for companies of
// every tier at several sizes: the plain division decides every count.
TEST(ComputerTrading, CountsNearWholeNumbersOfSharesAgreeWithTheDivision) {
  // Every weight 0 (as in the test above): the last pass puts the whole
  // cash into the first company; or one open company, whose weighted share
  // of the cash is found in the first pass.
  const std::vector<std::string> everyWeightZero = {"11.22", "", "",        "33.44.55",
                                                    "",      "", "66.77.88"};
  struct Layout {
    const char* name;
    std::vector<std::string> board;
    bool weighted;
  };
  const Layout layouts[] = {
      {"last pass, tier 1", everyWeightZero, false},
      {"last pass, tier 2", {"...33.44.55", "", "", "...66.77.88"}, false},
      {"last pass, tier 3", {"....66.77.88"}, false},
      {"first pass, tier 1", {"1111111"}, true},
      {"first pass, tier 2", {"3333"}, true},
      {"first pass, tier 3", {"66666"}, true},
  };
  long disagreementsWithoutDividing = 0;
  for (const Layout& layout : layouts) {
    for (int shares = 1; shares <= 400; shares += 3) {
      testing::ComputerTable t;
      t.s.options.shareLimitOn = false;
      t.board(layout.board);
      int first = 0;
      for (int k = 1; k <= companyCount && first == 0; ++k) first = t.s.companies[k].open() ? k : 0;
      if (!layout.weighted) {
        for (int k = 1; k <= companyCount; ++k) t.player(2).shares[k] = 100;
      }
      const double price = t.s.companies[first].price;
      // The weight of the one open company: its own (0.25 and the 0.22 of a
      // holding it can catch up with) among the seven closed ones' 0.25.
      const double share = layout.weighted ? 0.47 / 2.22 : 1.0;
      const double target = shares * price / share;
      for (int ulps = -40; ulps <= 40; ++ulps) {
        double cash = target;
        for (int u = 0; u < std::abs(ulps); ++u)
          cash = std::nextafter(cash, ulps < 0 ? 0.0 : 1e300);
        t.player(1).cash = cash;
        t.player(1).shares = {};
        const double scaled = layout.weighted ? cash * share : cash;
        disagreementsWithoutDividing += static_cast<std::int32_t>(scaled / price) !=
                                        static_cast<std::int32_t>(scaled * (1.0 / price));
        SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(shares) + " shares and " +
                     std::to_string(ulps) + " units in the last place");
        ASSERT_EQ(tradingDisagreement(t.game), "");
      }
    }
  }
  // The cases include many where a product with the reciprocal truncates
  // otherwise than the quotient.
  EXPECT_GT(disagreementsWithoutDividing, 100);
}

// The computer's state at the moment it trades: right after its placement,
// when the turn first lets messages run.
struct TradeCheckHooks : ScriptedHooks {
  Game* game = nullptr;
  bool checked = false;
  long trades = 0;
  std::string fault;
  void pumpMessages() override {
    if (game->state.placedThisTurn && !checked) {
      checked = true;
      ++trades;
      if (fault.empty()) fault = tradingDisagreement(*game);
    }
    ScriptedHooks::pumpMessages();
  }
};

// Every trade of seeded games of Smart and Dumb computers on random options
// (board sizes, hands, cash, limits on and off): the trading as the game
// makes it and the plain one leave the same state.
TEST(ComputerTrading, EveryTradeOfSeededGamesAgreesWithThePlainTrading) {
  long trades = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    const testing::Options o = testing::randomOptions(seed + 3100);
    SCOPED_TRACE(testing::describe(o, seed));
    TradeCheckHooks hooks;
    Game game(hooks);
    hooks.game = &game;
    testing::prepareSoakGame(game, o, seed);
    newGame(game);
    const long cap = 4L * (o.options.columnCount * o.options.rowCount) + 1000;
    long messages = 0;
    runPostedMessages(game, hooks, [&] {
      hooks.checked = false;
      return !hooks.fault.empty() || ++messages > cap;
    });
    ASSERT_EQ(hooks.fault, "");
    EXPECT_TRUE(game.state.noGame);
    trades += hooks.trades;
  }
  EXPECT_GT(trades, 5000);
}

}  // namespace
}  // namespace ardovance
