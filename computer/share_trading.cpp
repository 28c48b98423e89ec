#include "share_trading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "chit_placement.h"
#include "engine/mergers.h"
#include "engine/prices.h"
#include "engine/squares.h"

namespace ardovance {

namespace {

using Weights = std::array<double, companyCount + 1>;

void normalise(Weights& weight) {
  double sum = 0.0;
  for (int k = 1; k <= companyCount; ++k) {
    weight[k] = std::max(weight[k], 0.0);
    sum += weight[k];
  }
  if (sum == 0.0) sum = 1.0;
  for (int k = 1; k <= companyCount; ++k) weight[k] /= sum;
}

// What the board and the holdings say about each company. Closed companies
// keep the starting weight, which still counts when the weights are shared
// out, so each one holds back part of the cash from the weighted passes.
Weights boardWeights(Game& game, RivalSearch search) {
  GameState& s = game.state;
  const Player& me = s.current();
  // Neither the board nor wealth changes while the weights are made: one
  // look at each serves all eight companies.
  const RivalIndex index(s);
  const RichestRival richest = s.options.shareLimitOn ? RichestRival{} : richestRival(s);
  Weights weight{};
  for (int k = 1; k <= companyCount; ++k) {
    weight[k] = startingWeight;
    const double price = s.companies[k].price;
    if (price <= 0.0) continue;
    const RivalDistance near = search(s, k, index);
    if (near.distance < proximityDistance) {
      weight[k] +=
          price < s.companies[near.rival].price ? cheaperThanRivalWeight : dearerThanRivalWeight;
    }
    const std::int32_t largest = largestHolding(s, k);
    if (price * largest > expensiveMajorityCashShare * me.cash)
      weight[k] += expensiveMajorityWeight;
    if (largest - me.shares[k] < me.cash / catchUpCashDivisor / price) weight[k] += catchUpWeight;
    if (!s.options.shareLimitOn && rivalStake(s, richest, k)) weight[k] += richestRivalStakeWeight;
  }
  return weight;
}

// The company a merger at the square would absorb, `company` being the one
// the square adjoins.
int absorbedByMerger(const GameState& s, int column, int row, int company) {
  // The adjoining company is the dearest around, so it is absorbed only on
  // equal prices.
  const int other = weighedMergerPartner(s, column, row, company);
  return s.companies[company].price > s.companies[other].price ? other : company;
}

// Only the first merging chit counts: one merger per turn is all a player
// can make. Returns whether some chit adjoins a company (a merging chit
// always does), which is anyChitNextToCompany's answer, found on the way.
bool addHandWeights(const GameState& s, Weights& weight) {
  bool mergerCounted = false;
  bool nextToCompany = false;
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    const Chit& chit = s.current().hand[slot];
    if (!chit.inHand || chit.isBlank()) continue;
    // mergerTarget and growthTarget in one: both start from the same
    // adjoining company.
    const int c = chit.column();
    const int r = chit.row();
    const int company = adjoiningCompanyOf(s, c, r);
    if (company == unincorporated) continue;
    nextToCompany = true;
    if (mergerPossible(s, c, r, company)) {
      if (!mergerCounted) {
        weight[absorbedByMerger(s, c, r, company)] += mergingChitWeight;
        mergerCounted = true;
      }
    } else {
      weight[company] += growingChitWeight;
    }
  }
  return nextToCompany;
}

// With the share limit on, a player pushes toward a controlling stake when
// its hand can grow a company and its cash allows; never beyond its cap.
// `handGrows`: whether a chit of the hand adjoins a company; neither the
// hand nor the board changes while the player buys.
// The cash a push needs, for each company: the same in every pass, so
// worked out once rather than divided again in each.
struct PushCash {
  double first = 0.0;
  double second = 0.0;
};
using PushCashes = std::array<PushCash, companyCount + 1>;

PushCashes pushCashes(const GameState& s) {
  // 64-bit: three fifths of a limit near 2^31 must not wrap.
  const std::int64_t limit = s.options.shareLimit;
  PushCashes cash{};
  for (int k = 1; k <= companyCount; ++k) {
    const double price = s.companies[k].price;
    cash[k] = {limit * price * 3.0 / 5.0, limit * price * 2.0 / 3.0};
  }
  return cash;
}

std::int32_t limitPurchase(const GameState& s, int company, std::int32_t count,
                           std::int32_t holdingCap, bool handGrows, const PushCash& push) {
  const Player& me = s.current();
  const std::int64_t limit = s.options.shareLimit;
  std::int64_t wanted = count;
  if (handGrows) {
    if (wanted < firstPushShare * limit && me.cash > push.first) wanted = (3 * limit) / 5;
    if (wanted < secondPushShare * limit && me.cash > push.second) wanted = (2 * limit) / 3;
  }
  if (me.shares[company] + wanted > holdingCap) wanted = holdingCap - me.shares[company];
  return static_cast<std::int32_t>(wanted);
}

// The shares that `cash` buys at `price`, cut to what a count can hold; a
// fortune beyond 32 bits of shares must not overflow the conversion.
std::int32_t affordable(double cash, double price) {
  const double count =
      std::clamp(cash / price, 0.0, double(std::numeric_limits<std::int32_t>::max()));
  return static_cast<std::int32_t>(count);
}

// Shares of each company held by all players, kept up to date through the
// purchases instead of summed over the players for each.
using Held = std::array<std::int32_t, companyCount + 1>;

void buy(GameState& s, int company, std::int32_t count, double price, Held& held) {
  Player& player = s.current();
  count = std::min(count, std::numeric_limits<std::int32_t>::max() - held[company]);
  if (count < 0) count = 0;
  player.cash -= count * price;
  player.shares[company] += count;
  held[company] += count;
}

}  // namespace

void tradeComputerShares(Game& game, RivalSearch search) {
  GameState& s = game.state;
  Player& me = s.current();
  const bool limitOn = s.options.shareLimitOn;

  Weights weight = boardWeights(game, search);
  const bool handGrows = addHandWeights(s, weight);

  // Sell everything held in open companies; with the limit on, remember how
  // far the player may go back in.
  std::array<std::int32_t, companyCount + 1> holdingCap{};
  for (int k = 1; k <= companyCount; ++k) {
    const double price = s.companies[k].price;
    if (price <= 0.0) continue;
    if (limitOn) {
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

  Held held{};
  for (int k = 1; k <= companyCount; ++k) held[k] = totalSharesHeld(s, k);

  const PushCashes push = limitOn && handGrows ? pushCashes(s) : PushCashes{};

  // Weighted passes, dearest tier first.
  int passes = 0;
  do {
    for (int k = companyCount; k >= 1; --k) {
      const double price = s.companies[k].price;
      if (price <= 0.0) continue;
      auto count = affordable(weight[k] * me.cash, price);
      if (limitOn) count = limitPurchase(s, k, count, holdingCap[k], handGrows, push[k]);
      buy(s, k, count, price, held);
    }
    ++passes;
    normalise(weight);
  } while (me.cash >= passCashFloor && passes < weightedPasses);

  // Whatever is left goes into the open companies in company order.
  for (int k = 1; k <= companyCount; ++k) {
    const double price = s.companies[k].price;
    if (price <= 0.0) continue;
    auto count = affordable(me.cash, price);
    if (limitOn && std::int64_t{me.shares[k]} + count > holdingCap[k]) {
      count = holdingCap[k] - me.shares[k];
    }
    buy(s, k, count, price, held);
  }
}

std::optional<int> mergerTarget(const GameState& s, const Chit& chit) {
  if (chit.isBlank()) return std::nullopt;
  const int c = chit.column();
  const int r = chit.row();
  const int company = adjoiningCompanyOf(s, c, r);
  if (company == unincorporated || !mergerPossible(s, c, r, company)) return std::nullopt;
  return absorbedByMerger(s, c, r, company);
}

std::optional<int> growthTarget(const GameState& s, const Chit& chit) {
  if (chit.isBlank()) return std::nullopt;
  const int company = adjoiningCompanyOf(s, chit.column(), chit.row());
  if (!isCompany(company)) return std::nullopt;
  return company;
}

bool anyChitNextToCompany(const GameState& s) {
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    const Chit& chit = s.current().hand[slot];
    if (chit.inHand && growthTarget(s, chit)) return true;
  }
  return false;
}

std::int32_t largestHolding(const GameState& state, int company) {
  std::int32_t largest = 0;
  for (int p = 1; p <= state.playerCount; ++p) {
    largest = std::max(largest, state.players[p].shares[company]);
  }
  return largest;
}

RichestRival richestRival(const GameState& state) {
  RichestRival richest;
  for (int p = 1; p <= state.playerCount; ++p) {
    if (p == state.currentPlayer) continue;
    const double w = wealth(state, p);
    if (w > richest.wealth) richest = {p, w};
  }
  return richest;
}

bool rivalStake(const GameState& state, const RichestRival& richest, int company) {
  if (richest.player == 0) return false;
  const double stake =
      state.players[richest.player].shares[company] * state.companies[company].price;
  return stake / richest.wealth > richestRivalStakeShare;
}

bool richestRivalStake(const GameState& state, int company) {
  return rivalStake(state, richestRival(state), company);
}

}  // namespace ardovance
