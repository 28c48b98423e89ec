/*
 * Trades for the current player by cashing in the holdings in each priced company and buying
 * afresh with the proceeds. Board and hand scores become weights, each the fraction of the cash
 * still left that goes to its company. Weighted passes repeat until cash falls below a floor or
 * the pass limit is reached, then one last sweep spends what it can in company order. Scoring
 * reads cash and shares as they stood before the sale, so it must come first.
 */
#include "literal_share_trading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "computer/chit_placement.h"
#include "engine/mergers.h"
#include "engine/prices.h"
#include "engine/squares.h"

namespace ardovance::testing {

namespace {

using Weights = std::array<double, companyCount + 1>;

// Negative weights count as zero; if all are zero, dividing by 1 keeps them zero instead of
// producing NaN.
void normalise(Weights& weight) {
  double sum = 0.0;
  for (int k = 1; k <= companyCount; ++k) {
    weight[k] = std::max(weight[k], 0.0);
    sum += weight[k];
  }
  if (sum == 0.0) sum = 1.0;
  for (int k = 1; k <= companyCount; ++k) weight[k] /= sum;
}

Weights boardWeights(Game& game, RivalSearch search) {
  GameState& s = game.state;
  const Player& me = s.current();
  Weights weight{};
  for (int k = 1; k <= companyCount; ++k) {
    weight[k] = startingWeight;
    const double price = s.companies[k].price;
    // An unpriced company keeps its starting weight, which still counts in the sum, so its part of
    // the cash goes unspent in a weighted pass.
    if (price <= 0.0) continue;
    const RivalDistance near = search(s, k, RivalIndex(s));
    if (near.distance < proximityDistance) {
      weight[k] +=
          price < s.companies[near.rival].price ? cheaperThanRivalWeight : dearerThanRivalWeight;
    }
    const std::int32_t largest = largestHolding(s, k);
    if (price * largest > expensiveMajorityCashShare * me.cash)
      weight[k] += expensiveMajorityWeight;
    if (largest - me.shares[k] < me.cash / catchUpCashDivisor / price) weight[k] += catchUpWeight;
    if (!s.options.shareLimitOn && richestRivalStake(s, k)) weight[k] += richestRivalStakeWeight;
  }
  return weight;
}

void addHandWeights(const GameState& s, Weights& weight) {
  bool mergerCounted = false;
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    const Chit& chit = s.current().hand[slot];
    if (!chit.inHand) continue;
    if (const auto absorbed = mergerTarget(s, chit)) {
      // Only the first merging chit in slot order scores, while each growing chit adds its weight.
      if (!mergerCounted) {
        weight[*absorbed] += mergingChitWeight;
        mergerCounted = true;
      }
    } else if (const auto grown = growthTarget(s, chit)) {
      weight[*grown] += growingChitWeight;
    }
  }
}

std::int32_t limitPurchase(const GameState& s, int company, std::int32_t count,
                           std::int32_t holdingCap, bool handGrows) {
  const Player& me = s.current();
  const std::int64_t limit = s.options.shareLimit;
  const double price = s.companies[company].price;
  std::int64_t wanted = count;
  if (handGrows) {
    // With a limit of 1000 and a price of 10, cash above 6000 can lift a small order to 600
    // shares, and cash above 6666.67 to 666.
    if (wanted < firstPushShare * limit && me.cash > limit * price * 3.0 / 5.0) {
      wanted = (3 * limit) / 5;
    }
    if (wanted < secondPushShare * limit && me.cash > limit * price * 2.0 / 3.0) {
      wanted = (2 * limit) / 3;
    }
  }
  if (me.shares[company] + wanted > holdingCap) wanted = holdingCap - me.shares[company];
  return static_cast<std::int32_t>(wanted);
}

std::int32_t affordable(double cash, double price) {
  // Clamped before the cast, since converting a double beyond the int32 range is undefined.
  const double count =
      std::clamp(cash / price, 0.0, double(std::numeric_limits<std::int32_t>::max()));
  return static_cast<std::int32_t>(count);
}

void buy(GameState& s, int company, std::int32_t count, double price) {
  Player& player = s.current();
  count = std::min(count, roomForShares(s, company));
  if (count < 0) count = 0;
  player.cash -= count * price;
  player.shares[company] += count;
}

}  // namespace

void literalTradeComputerShares(Game& game, RivalSearch search) {
  GameState& s = game.state;
  Player& me = s.current();
  const bool limitOn = s.options.shareLimitOn;

  Weights weight = boardWeights(game, search);
  addHandWeights(s, weight);
  const bool handGrows = anyChitNextToCompany(s);

  std::array<std::int32_t, companyCount + 1> holdingCap{};
  for (int k = 1; k <= companyCount; ++k) {
    const double price = s.companies[k].price;
    if (price <= 0.0) continue;
    if (limitOn) {
      // Taken before the shares are zeroed below: a limit of 1000 with 700 held in total, 200 of
      // them here, gives max(200, 300) = 300.
      holdingCap[k] = std::max(me.shares[k], s.options.shareLimit - totalSharesHeld(s, k));
    }
    me.cash += me.shares[k] * price;
    me.shares[k] = 0;
  }

  if (me.kind == PlayerKind::Dumb) {
    for (int k = 1; k <= companyCount; ++k) {
      if (s.companies[k].price <= 0.0) continue;
      weight[k] = weight[k] * game.random.below(dumbFactorRange) / 100.0;
    }
  }
  normalise(weight);

  int passes = 0;
  do {
    for (int k = companyCount; k >= 1; --k) {
      const double price = s.companies[k].price;
      if (price <= 0.0) continue;
      // Cash shrinks within a pass: two weights of 0.5 on 1000 spend about 500, then 250, leaving
      // 250 for the next.
      auto count = affordable(weight[k] * me.cash, price);
      if (limitOn) count = limitPurchase(s, k, count, holdingCap[k], handGrows);
      buy(s, k, count, price);
    }
    ++passes;
    normalise(weight);
  } while (me.cash >= passCashFloor && passes < weightedPasses);

  for (int k = 1; k <= companyCount; ++k) {
    const double price = s.companies[k].price;
    if (price <= 0.0) continue;
    auto count = affordable(me.cash, price);
    // Widened to 64 bits because the count may already be the largest int32.
    if (limitOn && std::int64_t{me.shares[k]} + count > holdingCap[k]) {
      count = holdingCap[k] - me.shares[k];
    }
    buy(s, k, count, price);
  }
}

}  // namespace ardovance::testing
