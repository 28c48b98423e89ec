// What a company is worth: price and dividend from its size and tier, the
// merger bonus, a player's wealth and the dividend payment.
#pragma once

#include "game.h"

namespace ardovance {

// Sizes count at most this many squares.
std::array<int, companyCount + 1> companySizes(const GameState& state);

// Sets every price and dividend from the board, then repaints the company
// panel if it is dirty; the dirty flag is cleared in every case.
void recomputeCompanies(Game& game);
// The pricing step alone, for callers that must not touch the window.
void recomputePrices(GameState& state);

double priceForSize(int company, int size);
double dividendForSize(int company, int size);
double mergerBonus(const GameState& state, int company);
double wealth(const GameState& state, int player);
void creditDividends(GameState& state, int player);
std::int32_t totalSharesHeld(const GameState& state, int company);
// How many more shares of `company` all players together may hold before the
// total stops fitting a 32-bit count; grants and purchases stay within it.
std::int32_t roomForShares(const GameState& state, int company);
std::int32_t openCompanyCount(const Companies& companies);

}  // namespace ardovance
