// Buying and selling shares at the current price, within cash and the share
// limit, once the current human player has placed or discarded.
#pragma once

#include "game.h"

namespace ardovance {

// Quotes for the current player; `anyOpen` tells whether a company is open.
TradeQuotes buildTradeQuotes(const GameState& state, bool* anyOpen = nullptr);

// The whole trading step; the square only preselects a company. Pass letter
// 'A' and number 27 (off every board) for no preselection. Refuses with no
// game, on a computer's turn and before the player has placed.
// Returns whether the dialog ran (false after a refusal).
bool tradeShares(Game& game, char letter, int number);

// Settles one trade for the current player: count > 0 buys, < 0 sells.
void applyTrade(Game& game, int company, std::int32_t count);

// Sells every holding of the current player in open companies, with the
// refusals of trading. Returns whether it sold (false after a refusal).
bool sellAllShares(Game& game);

// The trade dialog's own check of a count: an empty string when allowed,
// else the refusal caption ("Cannot Buy" or "Cannot Sell"); the text is
// "Too many or too few shares!".
std::string tradeCountRefusal(const TradeQuote& quote, bool buying, std::int32_t count);

}  // namespace ardovance
