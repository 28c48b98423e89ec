// The computer's half turn of trading: it weighs every company from the board,
// the holdings and its own hand, sells all its shares of open companies, and
// buys back by weight in up to three passes before spending the rest in
// company order. Prices never move; only the player's cash and shares do.
#pragma once

#include <optional>

#include "engine/game.h"
#include "nearest_rival.h"

namespace ardovance {

// Weights
constexpr double startingWeight = 0.25;
constexpr double proximityDistance = 3.0;
constexpr double cheaperThanRivalWeight = 0.5;
constexpr double dearerThanRivalWeight = -0.35;
constexpr double expensiveMajorityCashShare = 0.6;
constexpr double expensiveMajorityWeight = -0.2;
constexpr double catchUpCashDivisor = 3.0;
constexpr double catchUpWeight = 0.22;
constexpr double richestRivalStakeShare = 0.35;
constexpr double richestRivalStakeWeight = 0.18;
constexpr double mergingChitWeight = 0.5;
constexpr double growingChitWeight = 0.25;

// Buying
constexpr double firstPushShare = 3.0 / 5.0;  // of the share limit
constexpr double secondPushShare = 2.0 / 3.0;
constexpr int weightedPasses = 3;
constexpr double passCashFloor = 200.0;

// Rebuilds the current player's holdings of open companies (see above).
// Shares of companies that are not open are neither sold nor bought.
void tradeComputerShares(Game& game, RivalSearch search = nearestRival);

// The company a chit of the hand would absorb by merging, if it merges. A
// blank names no square, so it neither merges nor grows.
std::optional<int> mergerTarget(const GameState& state, const Chit& chit);
// The company a chit's square adjoins, merging or not.
std::optional<int> growthTarget(const GameState& state, const Chit& chit);
// Whether some usable chit of the current hand adjoins a company.
bool anyChitNextToCompany(const GameState& state);

// The most shares of the company any player holds, 0 when nobody holds any.
std::int32_t largestHolding(const GameState& state, int company);
// Whether the wealthiest other player (of positive wealth; the first of
// equals) holds more than 35 % of its wealth in the company. With no such
// player there is no rival stake to follow.
bool richestRivalStake(const GameState& state, int company);

// The two halves of that question, so that the wealthiest player is found
// once for all eight companies.
struct RichestRival {
  int player = 0;  // none
  double wealth = 0.0;
};
RichestRival richestRival(const GameState& state);
bool rivalStake(const GameState& state, const RichestRival& richest, int company);

}  // namespace ardovance
