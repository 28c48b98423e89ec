/*
 * Runs share trading for the current player. buildTradeQuotes works out what may be bought or
 * sold, the dialog hook picks a trade, and the answer is checked against the same quotes before
 * applyTrade moves shares and cash. Both trading commands require a placement first and change the
 * holdings inside an UndoStep.
 */
#include "trading.h"

#include <algorithm>
#include <limits>

#include "messages.h"
#include "prices.h"
#include "turns.h"
#include "undo.h"

namespace ardovance {

// The tightest of cash, share limit and count range wins. With cash 1000 and a price of 46, cash
// allows 21 shares; if the limit is 500 and all players together hold 490, maxBuy becomes 10.
TradeQuotes buildTradeQuotes(const GameState& s, bool* anyOpen) {
  TradeQuotes quotes{};
  bool open = false;
  const Player& player = s.current();
  for (int k = 1; k <= companyCount; ++k) {
    TradeQuote& quote = quotes[k];
    const double price = s.companies[k].price;
    if (price > 0.0) {
      // Clamped before the cast: a fortune beyond 32 bits of shares would
      // otherwise overflow it.
      const double affordable =
          std::clamp(player.cash / price, 0.0, double(std::numeric_limits<std::int32_t>::max()));
      quote.maxBuy = static_cast<std::int32_t>(affordable);
      if (s.options.shareLimitOn) {
        // 64-bit so that a huge limit minus the holdings cannot wrap.
        const std::int64_t unheld =
            static_cast<std::int64_t>(s.options.shareLimit) - totalSharesHeld(s, k);
        // Goes negative when the holdings already exceed the limit; the last step raises it to 0.
        if (quote.maxBuy > unheld) quote.maxBuy = static_cast<std::int32_t>(unheld);
      }
      // Whatever the limit, holdings must still fit their count.
      quote.maxBuy = std::min(quote.maxBuy, roomForShares(s, k));
      if (quote.maxBuy < 0) quote.maxBuy = 0;
    }
    // Shares in a closed company are still reported, but with `open` false and maxBuy 0.
    quote.held = player.shares[k];
    quote.open = price > 0.0;
    open = open || quote.open;
  }
  if (anyOpen) *anyOpen = open;
  return quotes;
}

// The count is a plain amount in both directions; tradeShares turns a sale's negative count
// positive before asking.
std::string tradeCountRefusal(const TradeQuote& quote, bool buying, std::int32_t count) {
  if (buying) return count > quote.maxBuy || count < 0 ? EngineMessage::cannotBuy : "";
  return count > quote.held || count < 0 ? EngineMessage::cannotSell : "";
}

namespace {

void refuseBeforePlacing(Game& game) {
  game.hooks->messageBox(EngineMessage::placeBeforePurchasing, EngineMessage::mustPlacePiece,
                         MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace

bool tradeShares(Game& game, char letter, int number) {
  GameState& s = game.state;
  if (!humanMayAct(game)) return false;
  if (!s.placedThisTurn) {
    refuseBeforePlacing(game);
    return false;
  }
  bool anyOpen = false;
  const TradeQuotes quotes = buildTradeQuotes(s, &anyOpen);
  const int column = letter - 'A';
  const int row = number - 1;
  // Off the board counts as an empty square, so number 27 preselects nothing.
  const int initial = s.onBoard(column, row) ? s.code(column, row) : emptySquare;
  if (!anyOpen) {
    game.hooks->messageBox(EngineMessage::noCompaniesOpen, EngineMessage::buyOrSell,
                           MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  const TradeRequest request = game.hooks->trade(quotes, initial);
  // The dialog only returns counts within the quote; a window of our own
  // might not, so anything else is no trade.
  if (!isCompany(request.company) || !quotes[request.company].open ||
      request.count == std::numeric_limits<std::int32_t>::min()) {
    return true;
  }
  // Negating the count below cannot overflow, because the one value without a positive counterpart
  // was turned away above.
  const TradeQuote& quote = quotes[request.company];
  if (!tradeCountRefusal(quote, request.count >= 0,
                         request.count >= 0 ? request.count : -request.count)
           .empty()) {
    return true;
  }
  // Zero passes the count check, so it is stopped here before an undo step is opened.
  if (request.count == 0) return true;
  UndoStep step(game);
  applyTrade(game, request.company, request.count);
  step.done();
  return true;
}

// Checks nothing itself, so the caller must have validated the count. The sign handles both
// directions: -5 at a price of 46 takes 5 shares and adds 230 to cash.
void applyTrade(Game& game, int company, std::int32_t count) {
  Player& player = game.state.current();
  player.shares[company] += count;
  player.cash -= static_cast<double>(count) * game.state.companies[company].price;
  game.hooks->drawPlayerPanel();
  game.hooks->refreshGraph();
}

bool sellAllShares(Game& game) {
  GameState& s = game.state;
  if (!humanMayAct(game)) return false;
  if (!s.placedThisTurn) {
    refuseBeforePlacing(game);
    return false;
  }
  UndoStep step(game);
  bool sold = false;
  Player& player = s.current();
  for (int k = 1; k <= companyCount; ++k) {
    // Closed companies are passed over and their shares stay with the player; selling at price 0
    // would lose them for nothing.
    if (s.companies[k].price > 0.0 && player.shares[k] > 0) {
      sold = true;
      player.cash += static_cast<double>(player.shares[k]) * s.companies[k].price;
      player.shares[k] = 0;
    }
  }
  game.hooks->drawPlayerPanel();
  game.hooks->refreshGraph();
  // The step is marked done only if a holding was sold.
  if (sold) step.done();
  return true;
}

}  // namespace ardovance
