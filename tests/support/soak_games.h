// The options of the seeded games that the soak tests play: random but
// legal, drawn from their own source so that a game's seed alone decides its
// play. Games of computers only, or tables where any seat may be a human.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/options.h"

namespace ardovance::testing {

struct Options {
  GameOptions options;
  std::vector<PlayerKind> kinds;
};

// Who may sit at a soak table.
enum class Seats { Computers, Anyone };

inline Options randomOptions(std::uint64_t seed, Seats seats = Seats::Computers) {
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
  if (seats == Seats::Anyone) {
    // Now and then the largest cash and limit the options take.
    if (pick.below(8) == 0) o.options.startingCash = largestOptionNumber;
    if (pick.below(8) == 0) o.options.shareLimit = largestOptionNumber;
    o.options.blanksOn = pick.below(2) == 1;
  }
  const int players = 1 + pick.below(maxPlayers);
  // Blank pieces are dealt only to tables of humans (a computer at the table
  // switches them off), so most tables with blanks are all human.
  const bool allHuman = o.options.blanksOn && pick.below(4) != 0;
  for (int p = 0; p < players; ++p) {
    if (seats == Seats::Anyone && (allHuman || pick.below(3) == 0)) {
      o.kinds.push_back(PlayerKind::Human);
    } else {
      o.kinds.push_back(pick.below(2) == 1 ? PlayerKind::Dumb : PlayerKind::Smart);
    }
  }
  return o;
}

// Seeds the game and gives it the options and the roster, computers named
// Cpu1, Cpu2, ... and humans Human1, Human2, ... by their lines; the caller
// then starts it with newGame.
inline void prepareSoakGame(Game& game, const Options& o, std::uint64_t seed) {
  game.random.seed(seed);
  game.state.options = o.options;
  for (int line = 1; line <= maxPlayers; ++line) {
    const bool used = line <= static_cast<int>(o.kinds.size());
    const PlayerKind kind = used ? o.kinds[line - 1] : PlayerKind::None;
    game.state.roster[line] = {
        kind, (kind == PlayerKind::Human ? "Human" : "Cpu") + std::to_string(line)};
  }
}

inline std::string describe(const Options& o, std::uint64_t seed) {
  std::ostringstream out;
  out << "seed " << seed << ": " << o.options.columnCount << "x" << o.options.rowCount << ", "
      << o.options.chitsPerHand << " chits, " << o.kinds.size() << " players, limit "
      << (o.options.shareLimitOn ? std::to_string(o.options.shareLimit) : "off") << ", dividends "
      << (o.options.payDividends ? "on" : "off") << ", blanks "
      << (o.options.blanksOn ? "on" : "off") << ", cash " << o.options.startingCash << ", seats ";
  for (const PlayerKind kind : o.kinds) {
    out << (kind == PlayerKind::Human ? 'H' : kind == PlayerKind::Dumb ? 'D' : 'S');
  }
  return out.str();
}

}  // namespace ardovance::testing
