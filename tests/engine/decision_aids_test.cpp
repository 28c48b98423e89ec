/*
 * Checks the figures and sentences that help a player decide: how many shares can be bought and
 * why, what a trade costs, what each answer to a merger brings, and what a chit would do. Trade
 * lines are built from quotes made from the current state, so cash, holdings and board are set
 * before the quotes. The merger test plays a real placement and compares the figures noted at each
 * question with the balances afterwards. The chit test compares the state with an earlier copy to
 * show that asking changed nothing.
 */
#include "engine/decision_aids.h"

#include <gtest/gtest.h>

#include "engine/trading.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

struct LimitCase {
  const char* name;
  bool limitOn;
  std::int32_t heldByOthers;
  double cash;
  BuyLimit expected;
  std::int32_t maxBuy;
  const char* reason;
};

// Company 1 of two squares: price 40.
TEST(DecisionAids, TheMaximumPurchaseSaysWhatBoundsIt) {
  // The smallest bound wins. Cash of 2330 at 40 a share gives 58; a limit of 1500 with 1490 held
  // leaves 10, and with 1600 held leaves 0, not -100; the largest 32-bit count, 2147483647, less
  // 2147483600 leaves 47. When cash and the limit both give 10, cash is named.
  const LimitCase cases[] = {
      {"cash", true, 0, 58 * 40.0 + 10, BuyLimit::Cash, 58, "All your cash buys 58"},
      {"share limit", true, 1490, 5000, BuyLimit::ShareLimit, 10, "The share limit leaves 10"},
      {"over the limit", true, 1600, 5000, BuyLimit::ShareLimit, 0, "The share limit leaves 0"},
      {"limit off", false, 1490, 5000, BuyLimit::Cash, 125, "All your cash buys 125"},
      {"both equal: cash", true, 1490, 400, BuyLimit::Cash, 10, "All your cash buys 10"},
      {"room for shares", false, 2147483600, 1e12, BuyLimit::HoldingsRoom, 47,
       "Holdings cannot grow past 47 more"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.board({"11"});
    t.s.options.shareLimitOn = c.limitOn;
    t.s.players[2].shares[1] = c.heldByOthers;
    t.s.players[1].cash = c.cash;
    const TradeQuotes quotes = buildTradeQuotes(t.s);
    ASSERT_EQ(quotes[1].maxBuy, c.maxBuy);
    EXPECT_EQ(buyLimit(t.s, 1, quotes[1]), c.expected);
    const auto lines = tradeAidLines(t.s, 1, quotes[1], true, 3);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Price: $40.00 a share");
    EXPECT_EQ(lines[1], "Cost of 3 shares: $120.00");
    EXPECT_EQ(lines[3], c.reason);
  }
}

TEST(DecisionAids, TradeLinesForSalesClosedCompaniesAndCountsOutOfRange) {
  Table t;
  t.board({"11"});
  t.s.players[1].cash = 1000;
  t.s.players[1].shares[1] = 4;
  t.s.players[1].shares[3] = 7;  // company 3 is closed
  const TradeQuotes quotes = buildTradeQuotes(t.s);
  EXPECT_EQ(tradeAidLines(t.s, 1, quotes[1], false, 3),
            (std::vector<std::string>{"Price: $40.00 a share", "Proceeds of 3 shares: $120.00",
                                      "Cash after: $1120.00", "You hold 4 shares to sell"}));
  EXPECT_EQ(tradeAidLines(t.s, 1, quotes[1], false, 5).back(), "More than the 4 you may sell");
  // 1000 in cash at 40 a share buys 25, so 26 is the first count past the maximum.
  EXPECT_EQ(tradeAidLines(t.s, 1, quotes[1], true, 26).back(), "More than the 25 you may buy");
  EXPECT_EQ(tradeAidLines(t.s, 1, quotes[1], true, 0).back(), "OK now trades nothing");
  EXPECT_EQ(tradeAidLines(t.s, 3, quotes[3], true, 0),
            (std::vector<std::string>{"A company off the board cannot be traded",
                                      "You hold 7 shares of it, worth nothing while it is closed",
                                      "OK now trades nothing"}));
}

// Answers each share option question from a list, noting the figures shown
// at the moment it is asked.
class AskingHooks : public ScriptedHooks {
 public:
  // Not owned. It must point at the game's state before the first question, because the hook reads
  // it without a null check.
  const GameState* state = nullptr;
  std::vector<ShareOptionFigures> seen;
  std::vector<std::string> names;

  // The hook is given a name and not a player number, so the number is looked up first. The
  // figures are taken before the scripted answer is returned, while the player still holds the
  // shares; two players of one name would add two entries.
  ShareOption shareOption(const std::string& name, int defunct, int survivor) override {
    for (int p = 1; p <= state->playerCount; ++p) {
      if (state->players[p].name == name) {
        seen.push_back(shareOptionFigures(*state, p, defunct, survivor));
      }
    }
    names.push_back(name);
    return ScriptedHooks::shareOption(name, defunct, survivor);
  }
};

// The figures shown before each answer are what the answer then does.
TEST(DecisionAids, ShareOptionFiguresMatchWhatEachChoiceDoes) {
  AskingHooks hooks;
  Game game(hooks);
  game.random.seed(99);
  GameState& s = game.state;
  s.options.blanksOn = false;
  for (int line = 1; line <= maxPlayers; ++line) {
    s.roster[line].kind = line <= 3 ? PlayerKind::Human : PlayerKind::None;
  }
  newGame(game);
  hooks.state = &s;
  // Company 6 (A1, B1, 7.50) meets company 1 (D1..F1, 42.00) at C1.
  testing::layBoard(s, {"66.111"});
  s.players[1].shares[6] = 7;
  s.players[2].shares[6] = 4;
  s.players[3].shares[6] = 2;
  hooks.shareOptionAnswers = {ShareOption::Sell, ShareOption::Trade, ShareOption::Keep};
  std::array<double, 4> cash{};
  // Read after the deal and before the merger, so the later difference for player 1 is the bonus
  // plus the sale.
  for (int p = 1; p <= 3; ++p) cash[p] = s.players[p].cash;
  Chit chit = testing::chitAt("C1");
  // Takes C1 out of the pool before it goes into the hand, so the same chit cannot also be drawn
  // later.
  s.pool.undrawn[chit.column()][chit.row()] = false;
  s.current().hand[1] = chit;
  ASSERT_TRUE(requestPlaceChit(game, 1));
  ASSERT_EQ(hooks.seen.size(), 3u);

  const ShareOptionFigures& sold = hooks.seen[0];
  EXPECT_EQ(sold.held, 7);
  EXPECT_DOUBLE_EQ(sold.sellPrice, 7.5);
  EXPECT_DOUBLE_EQ(sold.sellPays, 52.5);
  // The bonus came before the question; the sale adds exactly what was shown.
  const double bonus1 = hooks.mergers[0].rows[0].second;
  EXPECT_DOUBLE_EQ(s.players[1].cash - cash[1] - bonus1, sold.sellPays);

  const ShareOptionFigures& traded = hooks.seen[1];
  // 4 shares go two for one into 2 of the survivor. Company 1 stands at 42.00 with three squares,
  // but C1 and the two squares of company 6 bring it to six and 48.00, so the trade is worth 2 *
  // 48 = 96.
  EXPECT_EQ(traded.tradeShares, 2);
  // The survivor's price once merged: six squares of tier 1.
  EXPECT_DOUBLE_EQ(traded.survivorPrice, 48.0);
  EXPECT_DOUBLE_EQ(s.companies[1].price, traded.survivorPrice);
  EXPECT_EQ(s.players[2].shares[1], traded.tradeShares);
  EXPECT_DOUBLE_EQ(traded.tradeValue, 96.0);
  EXPECT_EQ(s.players[3].shares[6], hooks.seen[2].held);
}

TEST(DecisionAids, ShareOptionLinesNameEveryChoice) {
  Table t;
  t.board({"66111"});  // the squares of company 6 already belong to company 1
  t.board({"11111"});
  // Company 6 has no square left on the second board, so its price is set by hand. 7 shares sell
  // for 52.50; traded, they give 3 at 46.00, which is 138.00.
  t.s.companies[6].price = 7.5;
  t.s.players[1].shares[6] = 7;
  EXPECT_EQ(shareOptionLines(t.s, 1, 6, 1),
            (std::vector<std::string>{
                "You hold 7 shares of SupraCo Fuel Resources", "Sell: $52.50 ($7.50 a share)",
                "Trade: 3 shares of Imperial Oil and Gas, worth $138.00 at $46.00 (the odd share "
                "is lost)",
                "Keep: 7 shares, worth nothing until SupraCo Fuel Resources is founded again"}));
  EXPECT_EQ(companyTierText(1), "Tier 1: starts at $40.00 a share");
  EXPECT_EQ(companyTierText(4), "Tier 2: starts at $20.00 a share");
  EXPECT_EQ(companyTierText(8), "Tier 3: starts at $7.50 a share");
}

// What a chit would do, worked out by the rules on a copy: the game itself
// is left as it was.
TEST(DecisionAids, ChitTipsTellWhatAPlacementWouldDo) {
  Table t;
  t.board({"11.U..66", "........", "55.44..."});
  const GameState before = t.s;
  const struct {
    const char* square;
    const char* tip;
  } cases[] = {
      {"C1", "C1: grows Imperial Oil and Gas to 4 squares"},  // the chit at D1 joins too
      {"E1", "E1: founds a company of 2 squares"},
      {"F1", "F1: grows SupraCo Fuel Resources to 3 squares"},
      // Equal prices: the square's own company (the one on the left) goes.
      {"C3", "C3: merges Pyramid Oil Co. into Oil Arabia, Inc., which survives"},
      {"H3", "H3: stands alone, in no company"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.square);
    EXPECT_EQ(chitTip(t.s, testing::chitAt(c.square)), c.tip);
  }
  Chit blank;
  blank.number = blankNumber;
  EXPECT_EQ(chitTip(t.s, blank), "Blank: may be placed on any open square");
  // Made by the same helper as the playable chits above; what differs is that company 1 already
  // covers A1.
  Chit used = testing::chitAt("A1");
  EXPECT_EQ(chitTip(t.s, used), "A1: used up, not playable");
  for (int c = 0; c < t.s.options.columnCount; ++c) {
    for (int r = 0; r < t.s.options.rowCount; ++r) ASSERT_EQ(t.s.code(c, r), before.code(c, r));
  }
  for (int k = 1; k <= companyCount; ++k)
    EXPECT_EQ(t.s.companies[k].price, before.companies[k].price);
  EXPECT_EQ(t.s.current().hand, before.current().hand);
  EXPECT_EQ(t.s.placedThisTurn, before.placedThisTurn);
}

}  // namespace
}  // namespace ardovance
