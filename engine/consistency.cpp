/*
 * Tests a game state against the rules' invariants and returns a text naming the first breach, or
 * nullopt. Options, players, board, companies and blocking are tested in that order and the first
 * fault ends the run, so a later check can rely on what the earlier ones let through. The debug
 * entry point runs the same chain and turns a fault into an abort.
 */
#include "consistency.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "money.h"
#include "prices.h"
#include "squares.h"

namespace ardovance {

namespace {

struct Step {
  int dc;
  int dr;
};

constexpr std::array<Step, 4> sides{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

std::string at(int column, int row) { return " at " + squareName(column, row); }

// The first company in more than one group.
std::optional<int> splitCompany(const GameState& s) {
  for (int k = 1; k <= companyCount; ++k) {
    if (!isOneGroup(s, k)) return k;
  }
  return std::nullopt;
}

// Covers the range of codes, which squares may touch, and each company being one group;
// blanksInPlay switches off only the touching test.
std::optional<std::string> checkBoard(const GameState& s, bool blanksInPlay) {
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      const int code = s.code(c, r);
      if (code > unincorporated) return "square code " + std::to_string(code) + at(c, r);
      if (code == emptySquare || blanksInPlay) continue;
      // Each touching pair is seen from both sides; looking right and down
      // reports it once.
      for (const Step step : {Step{1, 0}, Step{0, 1}}) {
        const int nc = c + step.dc;
        const int nr = r + step.dr;
        if (!s.onBoard(nc, nr)) continue;
        const int other = s.code(nc, nr);
        // Equal codes may touch only within a company; two touching unincorporated squares fall
        // through to the next test.
        if (other == emptySquare || (other == code && isCompany(code))) continue;
        if (other == code) {
          return "unincorporated squares touch" + at(c, r) + " and " + squareName(nc, nr);
        }
        if (isCompany(code) && isCompany(other)) {
          return "companies " + std::to_string(code) + " and " + std::to_string(other) + " touch" +
                 at(c, r);
        }
        // Both squares are played, their codes differ and they are not both companies, so exactly
        // one is unincorporated.
        return "an unincorporated square touches a company" + at(c, r) + " and " +
               squareName(nc, nr);
      }
    }
  }
  if (const auto split = splitCompany(s)) return "company " + std::to_string(*split) + " is split";
  return std::nullopt;
}

// Each company's squares counted one by one, apart from the board masks
// that the prices are set from, so that the check also proves those.
std::array<int, companyCount + 1> countedSizes(const GameState& s) {
  std::array<int, companyCount + 1> size{};
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (isCompany(s.code(c, r))) ++size[s.code(c, r)];
    }
  }
  // Pricing caps the size, so a larger company is compared at maxPricedSize; one with no squares
  // stays at 0.
  for (int k = 1; k <= companyCount; ++k) size[k] = std::min(size[k], maxPricedSize);
  return size;
}

// Prices and dividends as recomputePrices would set them from the board.
std::optional<std::string> checkCompanies(const GameState& s) {
  const auto size = countedSizes(s);
  for (int k = 1; k <= companyCount; ++k) {
    const double price = priceForSize(k, size[k]);
    const double dividend = dividendForSize(k, size[k]);
    // The doubles are compared exactly, which expects the stored price to come from the same
    // calculation on the same size; a price rounded on its way into the state would count as a
    // fault.
    if (price != s.companies[k].price) {
      return "company " + std::to_string(k) + " has price " + fixedText(s.companies[k].price, 6) +
             " instead of " + fixedText(price, 6);
    }
    if (dividend != s.companies[k].dividend) {
      return "company " + std::to_string(k) + " has dividend " +
             fixedText(s.companies[k].dividend, 6) + " instead of " + fixedText(dividend, 6);
    }
  }
  return std::nullopt;
}

std::optional<std::string> checkOptions(const GameOptions& o) {
  if (o.columnCount < minColumns || o.columnCount > maxColumns || o.rowCount < minRows ||
      o.rowCount > maxRows) {
    return "board of " + std::to_string(o.columnCount) + " by " + std::to_string(o.rowCount);
  }
  if (o.chitsPerHand < minChitsPerHand || o.chitsPerHand > maxChitsPerHand) {
    return std::to_string(o.chitsPerHand) + " chits per hand";
  }
  return std::nullopt;
}

std::optional<std::string> checkPlayers(const GameState& s) {
  if (s.playerCount < 1 || s.playerCount > maxPlayers) {
    return "player count " + std::to_string(s.playerCount);
  }
  // The upper bound is playerCount, not maxPlayers, so the count has to be tested first.
  if (s.currentPlayer < 1 || s.currentPlayer > s.playerCount) {
    return "current player " + std::to_string(s.currentPlayer);
  }
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    for (int k = 1; k <= companyCount; ++k) {
      if (player.shares[k] < 0) {
        return "player " + std::to_string(p) + " holds " + std::to_string(player.shares[k]) +
               " shares of company " + std::to_string(k);
      }
    }
    // Only the slots in use are read; checkOptions has already kept chitsPerHand within the hand
    // array.
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      const Chit& chit = player.hand[i];
      const std::string slot = "player " + std::to_string(p) + " slot " + std::to_string(i);
      if (chit.inHand && chit.blocked) return slot + " is both in hand and blocked";
      // Blanks are drawn only while blank pieces are on, and a computer
      // never holds one: it has no square to try it out on.
      const bool holdsBlank = chit.isBlank() && (chit.inHand || chit.blocked);
      // A blank with neither flag set is not held, so it passes whatever the options say.
      if (holdsBlank && !s.options.blanksOn) return slot + " holds a blank with blanks off";
      if (holdsBlank && player.isComputer) return slot + " holds a blank for a computer";
    }
  }
  return std::nullopt;
}

// Before the current player places, the turn's blocking test has held back
// every chit that would found a ninth company.
std::optional<std::string> checkBlocking(const GameState& s) {
  // Once the player has placed, the board differs from the one the blocking test saw, so its
  // result no longer has to match.
  if (s.noGame || s.placedThisTurn) return std::nullopt;
  for (int k = 1; k <= companyCount; ++k) {
    // While any company is closed, a founding would open that one and could not be a ninth.
    if (!s.companies[k].open()) return std::nullopt;
  }
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    const Chit& chit = s.current().hand[i];
    // A held-back chit has inHand off, since checkPlayers refuses both flags together, so this
    // leaves just the chits that could still be placed.
    if (!chit.inHand || chit.isBlank()) continue;
    const int c = chit.column();
    const int r = chit.row();
    if (!s.onBoard(c, r)) continue;
    // wouldFoundNinth in decision_aids.cpp applies the same condition for the tips, so a change to
    // the rule has to be made in both places.
    if (adjoiningCompanyOf(s, c, r) == unincorporated && canFound(s, c, r)) {
      return "player " + std::to_string(s.currentPlayer) + " slot " + std::to_string(i) +
             " would found a ninth company but is not held back";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> checkConsistency(const GameState& state, bool blanksInPlay) {
  // The sizes come first: every later check indexes by them.
  if (auto fault = checkOptions(state.options)) return fault;
  if (auto fault = checkPlayers(state)) return fault;
  if (auto fault = checkBoard(state, blanksInPlay)) return fault;
  if (auto fault = checkCompanies(state)) return fault;
  return checkBlocking(state);
}

std::optional<std::string> checkConsistency(const GameState& state) {
  return checkConsistency(state, state.options.blanksOn);
}

// With NDEBUG defined the body is empty, hence the maybe_unused marks. Otherwise a state with no
// game on is passed over, and a fault goes to stderr with `where` before the abort.
void debugCheckConsistency([[maybe_unused]] const GameState& state,
                           [[maybe_unused]] const char* where) {
#ifndef NDEBUG
  if (state.noGame) return;
  if (const auto fault = checkConsistency(state)) {
    std::fprintf(stderr, "inconsistent game after %s: %s\n", where, fault->c_str());
    std::abort();
  }
#endif
}

}  // namespace ardovance
