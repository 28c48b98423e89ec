// The options of the seeded games of computers that the soak tests play:
// random but legal, drawn from their own source so that a game's seed alone
// decides its play.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"

namespace ardovance::testing {

struct Options {
  GameOptions options;
  std::vector<PlayerKind> kinds;
};

inline Options randomOptions(std::uint64_t seed) {
  Random pick(seed * 7919 + 1);
  Options o;
  o.options.columnCount = minColumns + pick.below(maxColumns - minColumns + 1);
  o.options.rowCount = minRows + pick.below(maxRows - minRows + 1);
  o.options.chitsPerHand = minChitsPerHand + pick.below(maxChitsPerHand);
  o.options.startingCash = 250 + pick.below(10000);
  o.options.shareLimitOn = pick.below(2) == 1;
  o.options.shareLimit = 500 + pick.below(2500);
  o.options.payDividends = pick.below(2) == 1;
  o.options.hideChitsOnPlay = pick.below(2) == 1;
  o.options.blanksOn = false;
  const int players = 1 + pick.below(maxPlayers);
  for (int p = 0; p < players; ++p) {
    o.kinds.push_back(pick.below(2) == 1 ? PlayerKind::Dumb : PlayerKind::Smart);
  }
  return o;
}

// Seeds the game and gives it the options and a roster of computers named
// Cpu1, Cpu2, ...; the caller then starts it with newGame.
inline void prepareSoakGame(Game& game, const Options& o, std::uint64_t seed) {
  game.random.seed(seed);
  game.state.options = o.options;
  for (int line = 1; line <= maxPlayers; ++line) {
    const bool used = line <= static_cast<int>(o.kinds.size());
    game.state.roster[line] = {used ? o.kinds[line - 1] : PlayerKind::None,
                               "Cpu" + std::to_string(line)};
  }
}

inline std::string describe(const Options& o, std::uint64_t seed) {
  std::ostringstream out;
  out << "seed " << seed << ": " << o.options.columnCount << "x" << o.options.rowCount << ", "
      << o.options.chitsPerHand << " chits, " << o.kinds.size() << " players, limit "
      << (o.options.shareLimitOn ? std::to_string(o.options.shareLimit) : "off") << ", dividends "
      << (o.options.payDividends ? "on" : "off");
  return out.str();
}

}  // namespace ardovance::testing
