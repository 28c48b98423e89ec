// Late-game positions of seeded computer games, kept as saved games in
// bench/fixtures, and the one computer turn the benchmarks time from them.
#pragma once

#include <cstdint>
#include <string>

#include "computer/nearest_rival.h"
#include "engine/game.h"
#include "scripted/scripted_hooks.h"

namespace ardovance::bench {

struct FixtureLayout {
  const char* name;
  int columns;
  int rows;
  int chits;
  int players;
  std::uint64_t firstSeed;  // the games tried are seeded from here on
  bool allSmart;            // else Smart and Dumb in turn
  // Laid out rather than played: companies spread out, no rival within 2.0
  // (see make_fixtures.cpp).
  bool spread;
};

constexpr FixtureLayout fixtureLayouts[] = {
    {.name = "twelve-two",
     .columns = 12,
     .rows = 12,
     .chits = 5,
     .players = 2,
     .firstSeed = 100,
     .allSmart = true,
     .spread = false},
    {.name = "default-four",
     .columns = 15,
     .rows = 12,
     .chits = 5,
     .players = 4,
     .firstSeed = 200,
     .allSmart = false,
     .spread = false},
    {.name = "largest-six",
     .columns = 26,
     .rows = 26,
     .chits = 14,
     .players = 6,
     .firstSeed = 300,
     .allSmart = false,
     .spread = false},
    {.name = "largest-six-spread",
     .columns = 26,
     .rows = 26,
     .chits = 14,
     .players = 6,
     .firstSeed = 400,
     .allSmart = false,
     .spread = true},
};

// The file of a fixture: <folder>/<name>.ard, by default in bench/fixtures.
std::string fixturePath(const std::string& name, const std::string& folder = {});

// A new seeded game of the fixture's options with computers only; it waits
// for its first computer turn.
void startFixtureGame(Game& game, const FixtureLayout& layout, std::uint64_t seed);

// Loads a fixture. Returns false, with the reason, when it cannot be used.
bool loadFixture(Game& game, const std::string& name, std::string& why,
                 const std::string& folder = {});

// The random source of every timed turn, so each plays the same.
constexpr std::uint64_t turnSeed = 7;

// One computer turn from `position`: the state restored, the random source
// reseeded, the hooks emptied, then the turn with the given rival search.
void playTurnFrom(Game& game, ScriptedHooks& hooks, const GameState& position, RivalSearch search);

}  // namespace ardovance::bench
