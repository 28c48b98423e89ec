// Games of computer players played to their end without a window, for the
// play, tournament and bench commands.
#pragma once

#include <cstdint>
#include <vector>

#include "turn_loop.h"

namespace ardovance::cli {

struct GameOutcome {
  int turns = 0;
  std::vector<double> wealth;  // by player, 1-based
  std::vector<int> rank;       // by player, 1-based
};

// Runs the posted messages of a freshly started game of computers: they
// play it to its end.
GameOutcome playOut(Game& game, TurnLoop& loop);

// The seed of game `index` of a tournament seeded with `base`: a fixed mix,
// so each game is the same whichever thread plays it.
std::uint64_t gameSeed(std::uint64_t base, std::uint64_t index);

// A roster that a game without a human can be played from: every line used
// is a computer and at least one is used. Empty when it can, else why not.
std::string computerOnlyRefusal(const Roster& roster);

}  // namespace ardovance::cli
