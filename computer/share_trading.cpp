#include "share_trading.h"

#include <algorithm>
#include <array>
#include <bit>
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

// Every player's shares of each company summed, and the largest holding,
// in one look at the holdings before the trade.
struct Holdings {
  std::array<std::int32_t, companyCount + 1> total{};
  std::array<std::int32_t, companyCount + 1> largest{};
};

Holdings holdingsOf(const GameState& s) {
  Holdings h;
  for (int p = 1; p <= s.playerCount; ++p) {
    const auto& shares = s.players[p].shares;
    for (int k = 1; k <= companyCount; ++k) {
      h.total[k] += shares[k];
      h.largest[k] = std::max(h.largest[k], shares[k]);
    }
  }
  return h;
}

// `term` where `on`, else 0.0, by a mask of its bits: a product with the
// condition the compiler turns back into a branch. A weight is never -0.0,
// so adding 0.0 leaves it as adding the product's -0.0 did.
double termIf(bool on, double term) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(term) &
                               -static_cast<std::uint64_t>(on));
}

// Toward a dearer rival, or toward a cheaper one.
constexpr std::array<double, 2> approachWeights = {dearerThanRivalWeight, cheaperThanRivalWeight};

// What the board and the holdings say about each company. Closed companies
// keep the starting weight, which still counts when the weights are shared
// out, so each one holds back part of the cash from the weighted passes.
Weights boardWeights(Game& game, RivalSearch search, const Holdings& holdings) {
  GameState& s = game.state;
  const Player& me = s.current();
  // Neither the board nor wealth changes while the weights are made: one
  // look at each serves all eight companies.
  const RivalIndex index(s, proximityDistance);
  const RichestRival richest = s.options.shareLimitOn ? RichestRival{} : richestRival(s);
  const double catchUpCash = me.cash / catchUpCashDivisor;
  Weights weight{};
  for (int k = 1; k <= companyCount; ++k) {
    weight[k] = startingWeight;
    const double price = s.companies[k].price;
    if (price <= 0.0) continue;
    // Each term added as itself or as 0.0, which leaves the sum as it is,
    // rather than by a branch as hard to predict as the board.
    const RivalDistance near = search(s, k, index);
    const double approach = approachWeights[price < s.companies[near.rival].price];
    weight[k] += termIf(near.distance < proximityDistance, approach);
    const std::int32_t largest = holdings.largest[k];
    weight[k] +=
        termIf(price * largest > expensiveMajorityCashShare * me.cash, expensiveMajorityWeight);
    weight[k] += termIf(largest - me.shares[k] < catchUpCash / price, catchUpWeight);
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
    const SquareLook look = lookAround(s, c, r);
    const int company = look.company;
    if (company == unincorporated) continue;
    nextToCompany = true;
    if (look.merges) {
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
// Neither the hand nor the board changes while the player buys, nor a
// price: what a purchase of each company compares with is worked out once.
// Left uninitialised: a trade fills only the open companies' entries.
struct Purchase {
  double price;
  double perDollar;  // shares a dollar buys
  std::int32_t cap;  // with the limit on, the most the player may hold
  // With a hand that grows a company: a count below `firstBelow` becomes
  // `firstCount` when the cash is above `firstCash`, and likewise second.
  std::int64_t firstBelow;
  std::int64_t firstCount;
  double firstCash;
  std::int64_t secondBelow;
  std::int64_t secondCount;
  double secondCash;
};

// The least whole number not below x: a count is below x exactly when it is
// below that.
std::int64_t wholeAbove(double x) {
  const auto n = static_cast<std::int64_t>(x);
  return n < x ? n + 1 : n;
}

// The pushes of a hand that grows a company, or none that could ever apply.
void setPushes(Purchase& p, std::int64_t limit, bool push) {
  if (!push) {
    p.firstBelow = p.secondBelow = std::numeric_limits<std::int64_t>::min();
    p.firstCount = p.secondCount = 0;
    p.firstCash = p.secondCash = 0.0;
    return;
  }
  // 64-bit: three fifths of a limit near 2^31 must not wrap.
  p.firstBelow = wholeAbove(firstPushShare * limit);
  p.firstCount = (3 * limit) / 5;
  p.firstCash = limit * p.price * 3.0 / 5.0;
  p.secondBelow = wholeAbove(secondPushShare * limit);
  p.secondCount = (2 * limit) / 3;
  p.secondCash = limit * p.price * 2.0 / 3.0;
}

// `value` where `pick`, else `other`, without a branch: whether a push or
// the cap applies is a coin toss to predict.
std::int64_t pick(bool choose, std::int64_t value, std::int64_t other) {
  const std::int64_t mask = -static_cast<std::int64_t>(choose);
  return (value & mask) | (other & ~mask);
}

std::int32_t limitPurchase(std::int32_t count, double cash, std::int32_t held, const Purchase& p) {
  std::int64_t wanted = count;
  wanted = pick((wanted < p.firstBelow) & (cash > p.firstCash), p.firstCount, wanted);
  wanted = pick((wanted < p.secondBelow) & (cash > p.secondCash), p.secondCount, wanted);
  return static_cast<std::int32_t>(std::min<std::int64_t>(wanted, p.cap - held));
}

// The shares that `cash` buys at `price`, cut to what a count can hold; a
// fortune beyond 32 bits of shares must not overflow the conversion.
std::int32_t affordable(double cash, double price) {
  const double count =
      std::clamp(cash / price, 0.0, double(std::numeric_limits<std::int32_t>::max()));
  return static_cast<std::int32_t>(count);
}

// What `scale` of the cash buys, affordable(scale * cash, price), without
// waiting on a division: each purchase spends the cash the next one divides,
// so the divisions would follow one another. `perPrice` is scale / price.
// The product lies within a few roundings of the quotient; unless that puts
// it near a whole number, or outside the counts that need no clamp, both
// truncate alike, and otherwise the division decides.
// The count comes with its value as a double, which the test of the product
// finds on the way.
struct Count {
  std::int32_t count;
  double asDouble;
};

inline Count affordableFast(double cash, double scale, double perPrice, double price) {
  const double estimate = cash * perPrice;
  if (estimate >= 0.0 && estimate < 2147483646.0) {
    const auto whole = static_cast<std::int32_t>(estimate);
    const double wholeAsDouble = whole;
    const double below = estimate - wholeAsDouble;
    const double margin = estimate * 0x1p-49;
    // Nothing (no weight or no cash) buys nothing: there both are 0.
    if ((below >= margin) & (1.0 - below >= margin)) return {whole, wholeAsDouble};
  }
  const std::int32_t count = affordable(scale * cash, price);
  return {count, static_cast<double>(count)};
}

// Weights this far above the smallest normal number, or none at all, keep
// the precision of the product: below it, every purchase divides.
constexpr double weightFloor = 0x1p-900;

// Shares of each company held by all players, kept up to date through the
// purchases instead of summed over the players for each.
using Held = std::array<std::int32_t, companyCount + 1>;

// Returns the cash left. `wanted` is the count before the pushes and the
// caps, which nearly always leave it as it is: the cash then takes it as
// found, without waiting on them.
double buy(Player& player, int company, std::int32_t count, Count wanted, double price, double cash,
           Held& held) {
  count = std::max(std::min(count, std::numeric_limits<std::int32_t>::max() - held[company]), 0);
  player.shares[company] += count;
  held[company] += count;
  if (count == wanted.count) [[likely]]
    return cash - wanted.asDouble * price;
  return cash - count * price;
}

}  // namespace

void tradeComputerShares(Game& game, RivalSearch search) {
  GameState& s = game.state;
  Player& me = s.current();
  const bool limitOn = s.options.shareLimitOn;

  const Holdings holdings = holdingsOf(s);
  Weights weight = boardWeights(game, search, holdings);
  const bool handGrows = addHandWeights(s, weight);

  // Sell everything held in open companies; with the limit on, remember how
  // far the player may go back in.
  // What the others hold is summed once: only the open companies' counts
  // are read.
  std::array<Purchase, companyCount + 1> purchase;
  Held held{};
  for (int k = 1; k <= companyCount; ++k) {
    const double price = s.companies[k].price;
    if (price <= 0.0) continue;
    const std::int32_t total = holdings.total[k];
    purchase[k].cap = limitOn ? std::max(me.shares[k], s.options.shareLimit - total) : 0;
    held[k] = total - me.shares[k];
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

  // The open companies, dearest tier first.
  std::array<int, companyCount> open{};
  int openCount = 0;
  for (int k = companyCount; k >= 1; --k) {
    Purchase& p = purchase[k];
    p.price = s.companies[k].price;
    if (p.price <= 0.0) continue;
    open[openCount++] = k;
    p.perDollar = 1.0 / p.price;
    setPushes(p, s.options.shareLimit, limitOn && handGrows);
  }

  // The cash stays in a register through the purchases. A purchase that
  // can only be of nothing is left out of a pass: one without weight where
  // no push can apply, one whose holding is at its cap. Each purchase waits
  // on the cash the one before left, so every one left out shortens the
  // chain. The compaction needs no branch: the pattern of weights and caps
  // is the board's.
  const bool pushes = limitOn && handGrows;
  auto atCap = [&](int k) { return limitOn & (me.shares[k] >= purchase[k].cap); };
  std::array<int, companyCount> buying{};
  double cash = me.cash;
  int passes = 0;
  for (;;) {
    int buyingCount = 0;
    bool tiny = false;
    for (int i = 0; i < openCount; ++i) {
      const int k = open[i];
      buying[buyingCount] = k;
      buyingCount += ((weight[k] != 0.0) | pushes) & !atCap(k);
      tiny |= (weight[k] > 0.0) & (weight[k] < weightFloor);
    }
    const bool precise = !tiny;
    for (int i = 0; i < buyingCount; ++i) {
      const int k = buying[i];
      const Purchase& p = purchase[k];
      const double w = weight[k];
      Count wanted;
      if (precise) {
        wanted = affordableFast(cash, w, w * p.perDollar, p.price);
      } else {
        wanted.count = affordable(w * cash, p.price);
        wanted.asDouble = wanted.count;
      }
      std::int32_t count = wanted.count;
      if (pushes) {
        count = limitPurchase(count, cash, me.shares[k], p);
      } else if (limitOn) {
        count = std::min(count, p.cap - me.shares[k]);
      }
      cash = buy(me, k, count, wanted, p.price, cash, held);
    }
    // The weights of the last pass are shared out no more.
    if (cash < passCashFloor || ++passes == weightedPasses) break;
    normalise(weight);
  }

  // Whatever is left goes into the open companies in company order.
  int buyingCount = 0;
  for (int i = openCount - 1; i >= 0; --i) {
    buying[buyingCount] = open[i];
    buyingCount += !atCap(open[i]);
  }
  for (int i = 0; i < buyingCount; ++i) {
    const int k = buying[i];
    const Purchase& p = purchase[k];
    const Count wanted = affordableFast(cash, 1.0, p.perDollar, p.price);
    std::int32_t count = wanted.count;
    if (limitOn) count = std::min(count, p.cap - me.shares[k]);
    cash = buy(me, k, count, wanted, p.price, cash, held);
  }
  me.cash = cash;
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
