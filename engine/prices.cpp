/*
 * Turns the board into money: squares are counted per company, sizes become prices and dividends
 * by tier, and these are stored in the state. Bonus, wealth and dividend payments read the stored
 * values, so they are only as fresh as the last recomputePrices.
 */
#include "prices.h"

#include <algorithm>
#include <limits>

#include "board_masks.h"

namespace ardovance {

std::array<int, companyCount + 1> companySizes(const GameState& state) {
  // The thread's masks of the board count every code; after a placement
  // only the columns it changed are counted again.
  const BoardMasks& masks = readBoardMasks(state);
  std::array<int, companyCount + 1> size{};
  for (int k = 1; k <= companyCount; ++k) size[k] = std::min(masks.count[k], maxPricedSize);
  return size;
}

// The lines start at size 2, where the tiers cost 40, 20 and 7.5. A size of 1 gives n = -1 and
// still a positive price, such as 38 in the first tier, so only an empty company reads as closed.
double priceForSize(int company, int size) {
  if (size <= 0) return 0.0;
  const double n = size - 2;
  switch (tierOf(company)) {
    case PriceTier::First:
      return 2.0 * n + 40.0;
    case PriceTier::Second:
      return 3.0 * n + 20.0;
    case PriceTier::Third:
      return n * 85.0 / 27.0 + 7.5;
  }
  return 0.0;
}

double dividendForSize(int company, int size) {
  if (size <= 0) return 0.0;
  // A first-tier company of 5 squares has n = 3 and pays (7 + 50) * 0.0375 = 2.1375 a share.
  const double n = size - 2;
  // Tier 1 pays from a line of its own; the others pay 1 % of the price.
  if (tierOf(company) == PriceTier::First) return (n * 7.0 / 3.0 + 50.0) * 0.0375;
  return priceForSize(company, size) * 0.01;
}

void recomputePrices(GameState& state) {
  const auto size = companySizes(state);
  for (int k = 1; k <= companyCount; ++k) {
    state.companies[k].price = priceForSize(k, size[k]);
    state.companies[k].dividend = dividendForSize(k, size[k]);
  }
}

void recomputeCompanies(Game& game) {
  recomputePrices(game.state);
  if (game.state.companyPanelDirty) game.hooks->repaintCompanyPanel();
  game.state.companyPanelDirty = false;
}

// Uses the stored price: a first-tier company at 40 gives 1600 + 400 = 2000. At price 0 the fixed
// part would still be returned, so callers must pick a company that has a price.
double mergerBonus(const GameState& state, int company) {
  const double price = state.companies[company].price;
  switch (tierOf(company)) {
    case PriceTier::First:
      return price * 0.4 * 100.0 + 400.0;
    case PriceTier::Second:
      return price * 0.5 * 85.0 + 250.0;
    case PriceTier::Third:
      return price * 0.225 * 75.0 + 250.0;
  }
  return 0.0;
}

double wealth(const GameState& state, int player) {
  const Player& p = state.players[player];
  double total = p.cash;
  for (int k = 1; k <= companyCount; ++k) total += p.shares[k] * state.companies[k].price;
  return total;
}

void creditDividends(GameState& state, int player) {
  Player& p = state.players[player];
  for (int k = 1; k <= companyCount; ++k) p.cash += p.shares[k] * state.companies[k].dividend;
}

std::int32_t totalSharesHeld(const GameState& state, int company) {
  std::int32_t total = 0;
  for (int p = 1; p <= state.playerCount; ++p) total += state.players[p].shares[company];
  return total;
}

// Stays at zero or above as long as every grant is capped by it, which also keeps the sum in
// totalSharesHeld from overflowing.
std::int32_t roomForShares(const GameState& state, int company) {
  return std::numeric_limits<std::int32_t>::max() - totalSharesHeld(state, company);
}

std::int32_t openCompanyCount(const Companies& companies) {
  // Entry 0 is skipped because companies are numbered from 1.
  return static_cast<std::int32_t>(std::count_if(companies.begin() + 1, companies.end(),
                                                 [](const Company& c) { return c.price > 0.0; }));
}

}  // namespace ardovance
