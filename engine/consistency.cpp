#include "consistency.h"

#include <array>
#include <vector>

#include "prices.h"

namespace ardovance {

namespace {

struct Step {
  int dc;
  int dr;
};

constexpr std::array<Step, 4> sides{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

std::string at(int column, int row) { return " at " + squareName(column, row); }

// How many squares of `company` one flood fill from its first square reaches,
// against how many it has: equal exactly when the company is one group.
bool connected(const GameState& s, int company) {
  std::array<std::array<bool, maxRows>, maxColumns> seen{};
  std::vector<std::pair<int, int>> stack;
  int total = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (s.code(c, r) != company) continue;
      if (total++ == 0) {
        seen[c][r] = true;
        stack.emplace_back(c, r);
      }
    }
  }
  int reached = 0;
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    stack.pop_back();
    ++reached;
    for (const Step step : sides) {
      const int nc = c + step.dc;
      const int nr = r + step.dr;
      if (!s.onBoard(nc, nr) || seen[nc][nr] || s.code(nc, nr) != company) continue;
      seen[nc][nr] = true;
      stack.emplace_back(nc, nr);
    }
  }
  return reached == total;
}

std::optional<std::string> checkBoard(const GameState& s, bool blankPairsAllowed) {
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      const int code = s.code(c, r);
      if (code > unincorporated) return "square code " + std::to_string(code) + at(c, r);
      if (code == emptySquare) continue;
      // Each touching pair is seen from both sides; looking right and down
      // reports it once.
      for (const Step step : {Step{1, 0}, Step{0, 1}}) {
        const int nc = c + step.dc;
        const int nr = r + step.dr;
        if (!s.onBoard(nc, nr)) continue;
        const int other = s.code(nc, nr);
        if (other == emptySquare || other == code) {
          if (other == unincorporated && !blankPairsAllowed) {
            return "unincorporated squares touch" + at(c, r) + " and " + squareName(nc, nr);
          }
          continue;
        }
        if (isCompany(code) && isCompany(other)) {
          return "companies " + std::to_string(code) + " and " + std::to_string(other) + " touch" +
                 at(c, r);
        }
        if (!blankPairsAllowed) {
          return "an unincorporated square touches a company" + at(c, r) + " and " +
                 squareName(nc, nr);
        }
      }
    }
  }
  for (int k = 1; k <= companyCount; ++k) {
    if (!connected(s, k)) return "company " + std::to_string(k) + " is split";
  }
  return std::nullopt;
}

std::optional<std::string> checkCompanies(const GameState& s) {
  GameState fresh = s;
  recomputePrices(fresh);
  for (int k = 1; k <= companyCount; ++k) {
    if (fresh.companies[k].price != s.companies[k].price) {
      return "company " + std::to_string(k) + " has price " + std::to_string(s.companies[k].price) +
             " instead of " + std::to_string(fresh.companies[k].price);
    }
    if (fresh.companies[k].dividend != s.companies[k].dividend) {
      return "company " + std::to_string(k) + " has dividend " +
             std::to_string(s.companies[k].dividend) + " instead of " +
             std::to_string(fresh.companies[k].dividend);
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
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      if (player.hand[i].inHand && player.hand[i].blocked) {
        return "player " + std::to_string(p) + " slot " + std::to_string(i) +
               " is both in hand and blocked";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> checkConsistency(const GameState& state, bool blankPairsAllowed) {
  // The sizes come first: every later check indexes by them.
  if (auto fault = checkOptions(state.options)) return fault;
  if (auto fault = checkPlayers(state)) return fault;
  if (auto fault = checkBoard(state, blankPairsAllowed)) return fault;
  return checkCompanies(state);
}

std::optional<std::string> checkConsistency(const GameState& state) {
  return checkConsistency(state, state.options.blanksOn);
}

}  // namespace ardovance
