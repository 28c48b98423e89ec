/*
 * Turns a trading plan into a list of signed share counts, carries such a list out on a game and
 * words it as text. Planning only reads the state it is given: two of the plans work out the
 * holdings to end with and take the difference from the current ones, while the stake plan picks
 * one company from the board and hand and makes at most one purchase. Execution looks at the game
 * afresh before each trade, so a list made earlier is still fitted to what is possible by then.
 */
#include "trade_plans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/messages.h"
#include "engine/prices.h"
#include "engine/squares.h"
#include "engine/trading.h"
#include "share_trading.h"

namespace ardovance {

namespace {

using Holdings = std::array<std::int32_t, companyCount + 1>;

// The trades that take the current player from its holdings to `target`:
// sales first, so their cash pays for the purchases.
std::vector<TradeRequest> tradesTo(const GameState& s, const Holdings& target) {
  std::vector<TradeRequest> trades;
  const Player& me = s.current();
  for (int k = 1; k <= companyCount; ++k) {
    if (s.companies[k].open() && target[k] < me.shares[k]) {
      trades.push_back({k, target[k] - me.shares[k]});
    }
  }
  for (int k = 1; k <= companyCount; ++k) {
    if (s.companies[k].open() && target[k] > me.shares[k]) {
      trades.push_back({k, target[k] - me.shares[k]});
    }
  }
  return trades;
}

// Lets the computer's trading run on a copy of the game and reads the plan off the shares it ends
// with, so its passes of selling and buying back shrink to one net trade per company.
std::vector<TradeRequest> smartTrades(const GameState& s) {
  NullHooks hooks;
  auto copy = std::make_unique<Game>(hooks);
  copy->state = s;
  tradeComputerShares(*copy);
  return tradesTo(s, copy->state.current().shares);
}

// Dividend per dollar, then the dearer tier first on equal yields.
std::vector<TradeRequest> yieldTrades(const GameState& s) {
  const Player& me = s.current();
  double cash = me.cash;
  Holdings target = me.shares;
  std::array<int, companyCount> order{};
  int open = 0;
  for (int k = 1; k <= companyCount; ++k) {
    if (!s.companies[k].open()) continue;
    // Every open holding counts as sold at the current price, while shares of companies that are
    // not open keep their place in the target. The sale is only notional: holding 10 with a target
    // of 25 ends as one purchase of 15.
    cash += me.shares[k] * s.companies[k].price;
    target[k] = 0;
    order[open++] = k;
  }
  // A dividend of 5 on a price of 100 (0.05) goes before 8 on 200 (0.04). The sort is stable, so
  // equal yields stay in ascending company number.
  std::stable_sort(order.begin(), order.begin() + open, [&](int a, int b) {
    return s.companies[a].dividend / s.companies[a].price >
           s.companies[b].dividend / s.companies[b].price;
  });
  for (int i = 0; i < open; ++i) {
    const int k = order[i];
    const double price = s.companies[k].price;
    double count = std::floor(cash / price);
    if (s.options.shareLimitOn) {
      // The player's own shares are taken out because they count as sold. With a limit of 100 and
      // 70 held, 20 of them the player's, others hold 50 and the target is at most 50.
      const std::int64_t others = std::int64_t{totalSharesHeld(s, k)} - me.shares[k];
      count = std::min<double>(count, std::max<std::int64_t>(0, s.options.shareLimit - others));
    }
    // The bounds keep the cast to 32 bits in range.
    count = std::clamp(count, 0.0, double(std::numeric_limits<std::int32_t>::max() / 2));
    target[k] = static_cast<std::int32_t>(count);
    cash -= target[k] * price;
  }
  return tradesTo(s, target);
}

// Shares of `company` that `player` needs to hold more than every other
// player (place 1) or more than all but the leader (place 2).
std::int32_t sharesForPlace(const GameState& s, int player, int company, int place) {
  // Rivals holding 30, 20 and 20 give 31 for place 1 and 21 for place 2. Two rivals level at 30
  // fill both places, so either place needs 31.
  std::int32_t first = 0;
  std::int32_t second = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    if (p == player) continue;
    const std::int32_t held = s.players[p].shares[company];
    if (held > first) {
      second = first;
      first = held;
    } else if (held > second) {
      second = held;
    }
  }
  return (place == 1 ? first : second) + 1;
}

// Buys toward the lead of the company a merger will likely absorb, or
// second place when the lead costs more than the cash, and keeps the rest.
// A bonus is paid on the whole stake, so a small purchase can be worth many
// times its price.
std::vector<TradeRequest> stakeTrades(const GameState& s) {
  const int seat = s.currentPlayer;
  const int company = likelyAbsorbed(s, seat);
  if (company == 0) return {};
  const Player& me = s.current();
  const double price = s.companies[company].price;
  // At a price of 100 with 1500 cash, 5 shares held and rivals on 30 and 12, the lead needs 26
  // more for 2600, too dear; second place needs 8 for 800, so 8 are bought.
  for (const int place : {1, 2}) {
    const std::int32_t wanted = sharesForPlace(s, seat, company, place);
    const std::int32_t buy = wanted - me.shares[company];
    if (buy <= 0) return {};
    if (buy * price <= me.cash) return {{company, buy}};
  }
  return {};
}

}  // namespace

int likelyAbsorbed(const GameState& s, int player) {
  std::array<int, companyCount + 1> squares{};
  std::array<bool, companyCount + 1> own{};
  auto absorbedAt = [&](int c, int r) {
    std::array<int, 4> codes{};
    int n = 0;
    for (const Offset o : mergerOffsets) {
      if (!s.onBoard(c + o.dc, r + o.dr)) continue;
      const int code = s.code(c + o.dc, r + o.dr);
      // A company touching the square on two sides is listed once, so it can't pass for a merger
      // with itself.
      if (isCompany(code) &&
          std::find(codes.begin(), codes.begin() + n, code) == codes.begin() + n) {
        codes[n++] = code;
      }
    }
    if (n < 2) return 0;
    int cheapest = codes[0];
    for (int i = 1; i < n; ++i) {
      // On equal prices the neighbour met first stays.
      if (s.companies[codes[i]].price < s.companies[cheapest].price) cheapest = codes[i];
    }
    return cheapest;
  };
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (s.code(c, r) != emptySquare) continue;
      if (const int k = absorbedAt(c, r)) ++squares[k];
    }
  }
  for (const Chit& chit : s.players[player].hand) {
    if (!chit.inHand || chit.isBlank()) continue;
    // The board test comes first, so a square off the board is never looked up.
    if (!s.onBoard(chit.column(), chit.row()) || s.code(chit.column(), chit.row()) != emptySquare) {
      continue;
    }
    if (const int k = absorbedAt(chit.column(), chit.row())) own[k] = true;
  }
  int best = 0;
  for (int k = 1; k <= companyCount; ++k) {
    if (squares[k] == 0 || !s.companies[k].open()) continue;
    // A merger from the own hand outranks any number of squares: a company with one square and a
    // chit beats one with six squares and none. Full ties keep the lower company number.
    if (best == 0 || own[k] > own[best] || (own[k] == own[best] && squares[k] > squares[best])) {
      best = k;
    }
  }
  return best;
}

const char* tradePlanName(TradePlan plan) {
  switch (plan) {
    case TradePlan::Smart:
      return "smart";
    case TradePlan::Hold:
      return "hold";
    case TradePlan::Yield:
      return "yield";
    case TradePlan::Stake:
      return "stake";
  }
  return "hold";
}

std::vector<TradeRequest> planTrades(const GameState& s, TradePlan plan) {
  switch (plan) {
    case TradePlan::Smart:
      return smartTrades(s);
    case TradePlan::Hold:
      return {};
    case TradePlan::Yield:
      return yieldTrades(s);
    case TradePlan::Stake:
      return stakeTrades(s);
  }
  return {};
}

void applyTrades(Game& game, const std::vector<TradeRequest>& trades) {
  for (const TradeRequest& trade : trades) {
    if (!isCompany(trade.company) || trade.count == 0) continue;
    // Quoted anew for each trade, since the one before may have changed cash and holdings.
    const TradeQuote quote = buildTradeQuotes(game.state)[trade.company];
    if (!quote.open) continue;
    // An order for 40 with room for 25 buys 25; a sale of 12 with 5 held sells 5.
    const std::int32_t count =
        trade.count > 0 ? std::min(trade.count, quote.maxBuy) : std::max(trade.count, -quote.held);
    if (count != 0) applyTrade(game, trade.company, count);
  }
}

std::string tradesText(const std::vector<TradeRequest>& trades) {
  std::string text;
  for (const TradeRequest& trade : trades) {
    if (trade.count == 0) continue;
    // Widened to 64 bits before the sign is turned, as the lowest 32-bit value has no positive
    // counterpart.
    const std::string one =
        fillText(trade.count > 0 ? EngineMessage::buyShares : EngineMessage::sellShares,
                 {std::to_string(trade.count > 0 ? trade.count : -std::int64_t{trade.count}),
                  companyTable[trade.company].shortName});
    text = text.empty() ? one : fillText(EngineMessage::listNext, {text, one});
  }
  return text.empty() ? fillText(EngineMessage::noTrade, {}) : text;
}

}  // namespace ardovance
