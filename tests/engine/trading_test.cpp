/*
 * Covers buying and selling shares: how many a player may buy, which refusal comes first, and how
 * the answers of the trade dialog change cash and holdings. Dialog answers are queued in the hooks
 * beforehand and tradeShares takes them in order. A trade needs a chit placed this turn and an
 * open company, so the tests set placedThisTurn and lay a board first.
 */
#include "engine/trading.h"

#include <gtest/gtest.h>

#include "engine/turns.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

struct QuoteCase {
  const char* name;
  bool limitOn;
  std::int32_t heldByOthers;
  double cash;
  double price;  // 100 is not a board price, so it is set directly
  std::int32_t expected;
};

TEST(Trading, MaxBuyFollowsCashAndTheShareLimit) {
  const QuoteCase cases[] = {
      {"1450 held leaves 50", true, 1450, 200 * 40.0, 40, 50},
      {"1600 held leaves none, not less", true, 1600, 200 * 40.0, 40, 0},
      {"limit off: cash alone", false, 1600, 200 * 40.0, 40, 200},
      {"cash 999.99 at 100 buys 9", true, 0, 999.99, 100, 9},
      {"a fortune past 32 bits of shares", false, 0, 1e300, 40, 2147483647},
      {"debt buys nothing", false, 0, -500, 40, 0},
      {"a fortune beside holdings near the largest count", false, 2147483600, 1e300, 40, 47},
  };
  for (const QuoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.board({"11"});
    t.s.companies[1].price = c.price;
    t.s.options.shareLimitOn = c.limitOn;
    // Shares held by the other player use up the limit too. With 8000 in cash at 40 a share, 200
    // are affordable, but 1450 already held leave room for 50. Even with the limit off, the total
    // must fit a 32-bit count: 2147483647 less 2147483600 leaves 47.
    t.s.players[2].shares[1] = c.heldByOthers;
    t.s.players[1].cash = c.cash;
    t.s.players[1].shares[3] = 12;  // held in a closed company
    const TradeQuotes quotes = buildTradeQuotes(t.s);
    EXPECT_EQ(quotes[1].maxBuy, c.expected);
    EXPECT_TRUE(quotes[1].open);
    EXPECT_FALSE(quotes[3].open);
    EXPECT_EQ(quotes[3].held, 12);
    EXPECT_EQ(quotes[3].maxBuy, 0);
  }
}

TEST(Trading, RefusalsComeInOrderAndChangeNothing) {
  Table t;
  // Before placing: refused even though no company is open.
  EXPECT_FALSE(tradeShares(t.game, 'A', 27));
  EXPECT_EQ(t.hooks.lastMessage()->text, "You Must Place Before Purchasing");
  EXPECT_EQ(t.hooks.lastMessage()->caption, "Must Place Piece");
  t.s.placedThisTurn = true;
  EXPECT_FALSE(tradeShares(t.game, 'A', 27));
  EXPECT_EQ(t.hooks.lastMessage()->text, "No Companies Are Open for Trading");
  EXPECT_EQ(t.hooks.lastMessage()->caption, "Buy or Sell");
  // There is still no open company, yet the computer's turn is what gets reported, so that check
  // comes first.
  t.s.current().isComputer = true;
  EXPECT_FALSE(tradeShares(t.game, 'A', 27));
  EXPECT_EQ(t.hooks.lastMessage()->text, "Computer is Thinking!");
  EXPECT_EQ(t.hooks.beeps, 1);
  EXPECT_TRUE(t.hooks.unanswered.empty());  // the dialog never opened
}

TEST(Trading, BuyThenSellRestoresCashAndSellAllKeepsClosedHoldings) {
  Table t;
  t.board({"11..333"});
  t.s.placedThisTurn = true;
  const double cash = t.s.current().cash;
  // One answer for each tradeShares call below: buy 20 of company 1, sell them again, then buy 5
  // of company 3.
  t.hooks.tradeAnswers = {{1, 20}, {1, -20}, {3, 5}};
  ASSERT_TRUE(tradeShares(t.game, 'A', 1));
  EXPECT_EQ(t.s.current().shares[1], 20);
  EXPECT_DOUBLE_EQ(t.s.current().cash, cash - 20 * 40);
  ASSERT_TRUE(tradeShares(t.game, 'A', 27));
  EXPECT_DOUBLE_EQ(t.s.current().cash, cash);
  ASSERT_TRUE(tradeShares(t.game, 'A', 27));
  t.s.current().shares[7] = 9;  // closed
  sellAllShares(t.game);
  EXPECT_EQ(t.s.current().shares[3], 0);
  EXPECT_EQ(t.s.current().shares[7], 9);
  EXPECT_DOUBLE_EQ(t.s.current().cash, cash);
}

// An empty text means the count is accepted. Both bounds are inclusive: buying is held to maxBuy,
// selling to the shares held.
TEST(Trading, DialogCountChecks) {
  const TradeQuote quote{.held = 5, .maxBuy = 10, .open = true};
  EXPECT_EQ(tradeCountRefusal(quote, true, 10), "");
  EXPECT_EQ(tradeCountRefusal(quote, true, 11), "Cannot Buy");
  EXPECT_EQ(tradeCountRefusal(quote, true, -1), "Cannot Buy");
  EXPECT_EQ(tradeCountRefusal(quote, false, 5), "");
  EXPECT_EQ(tradeCountRefusal(quote, false, 6), "Cannot Sell");
}

TEST(Trading, OutOfRangeAnswersFromAWindowAreNoTrade) {
  Table t;
  t.board({"11"});
  t.s.placedThisTurn = true;
  const double cash = t.s.current().cash;
  // In turn: more than can be bought, a company number past the last, a sale with nothing held,
  // and a closed company.
  t.hooks.tradeAnswers = {{1, 100000}, {9, 1}, {1, -1}, {4, 1}};
  // The result is true although nothing was traded, so a caller cannot take it as proof that
  // shares changed hands.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(tradeShares(t.game, 'A', 27));
  EXPECT_EQ(t.s.current().shares[1], 0);
  EXPECT_EQ(t.s.current().cash, cash);
}

}  // namespace
}  // namespace ardovance
