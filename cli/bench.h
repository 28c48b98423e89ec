// A fixed list of seeded computer games over small, default and largest
// boards and one to six players. The signature, a hash of every final state,
// is the same on every run and machine: a change that alters play changes it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/game_state.h"

namespace ardovance::cli {

struct BenchResult {
  std::uint64_t signature = 0;
  int games = 0;
  long turns = 0;
  double seconds = 0.0;
};

BenchResult runBench();

// The text the signature hashes: every field that play can change.
std::string canonicalState(const GameState& state);

// 64-bit FNV-1a, continuing from `hash`.
std::uint64_t fnv1a(const std::string& text, std::uint64_t hash = 0xcbf29ce484222325ULL);

}  // namespace ardovance::cli
