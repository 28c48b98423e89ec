// The numbers behind a decision, worked out from the rules so a player need
// not: what a trade costs and why its maximum is what it is, what each share
// option after a merger pays, what placing a chit would do, and the short
// texts the window shows for a square, a company and a chit. Read only: none
// of these changes the game.
#pragma once

#include <string>
#include <vector>

#include "game.h"

namespace ardovance {

// What holds a purchase to its maximum.
enum class BuyLimit : std::uint8_t { Closed, Cash, ShareLimit, HoldingsRoom };

// The limit that sets `quote.maxBuy` of `company` for the current player.
BuyLimit buyLimit(const GameState& state, int company, const TradeQuote& quote);

// The lines shown beside a trade of `count` shares of `company` (the count
// as the Shares box reads): price, cost or proceeds, cash after, and what
// bounds the count.
std::vector<std::string> tradeAidLines(const GameState& state, int company, const TradeQuote& quote,
                                       bool buying, std::int32_t count);

// What each share option pays `player`, holder of shares of `defunct`, at
// the moment the question is asked (the defunct company's squares already
// belong to `survivor`; prices not yet recomputed).
struct ShareOptionFigures {
  std::int32_t held = 0;
  double sellPrice = 0.0;  // the defunct company's price, still standing
  double sellPays = 0.0;
  std::int32_t tradeShares = 0;
  double survivorPrice = 0.0;  // once the merger is settled
  double tradeValue = 0.0;
};
ShareOptionFigures shareOptionFigures(const GameState& state, int player, int defunct,
                                      int survivor);
std::vector<std::string> shareOptionLines(const GameState& state, int player, int defunct,
                                          int survivor);

// The price tier of a company to found, and what it starts at.
std::string companyTierText(int company);

// The squares a company covers, not capped as pricing caps them.
int companySquares(const GameState& state, int company);

// What a chit placed on an open square would do.
struct PlacementOutcome {
  enum class Kind : std::uint8_t { Alone, Found, Grow, Merge, NinthCompany };
  Kind kind = Kind::Alone;
  int company = 0;           // the company grown, or the survivor of a merger
  std::vector<int> defunct;  // the companies merged away, in order
  int sizeAfter = 0;         // squares of `company` (or the new company) after
};
PlacementOutcome placementOutcome(const GameState& state, int column, int row);

// Tooltip texts.
std::string squareTip(const GameState& state, int column, int row);
std::string companyTip(const GameState& state, int company);
std::string chitTip(const GameState& state, const Chit& chit);

}  // namespace ardovance
