// How steady the Hint's trade advice is: seeded games in which every Expert
// seat plays as a person who follows the Hint (the advised placement, then
// the trades advised once it is made), the others as the rules of their
// kind, and each seat's trade advice is compared with its advice of the
// turn before.
#pragma once

#include <cstdint>
#include <string>

#include "computer/expert_search.h"
#include "engine/game_state.h"

namespace ardovance::cli {

struct HintSteadinessSetup {
  Roster roster;
  GameOptions options;
  int games = 1;
  int threads = 1;
  std::uint64_t seed = 0;
  ExpertBudget budget;
};

struct HintSteadiness {
  int games = 0;
  long pairs = 0;          // hints of one seat on two of its turns in a row
  long trading = 0;        // pairs in which either hint trades
  long reversed = 0;       // pairs in which one buys a company the other sells
  long reversedLarge = 0;  // the same, each trade at least largeTrade of the wealth
};

// A trade that matters to a person, as a share of the player's wealth.
constexpr double largeTrade = 0.1;

// The same totals for the same set-up on any number of threads.
HintSteadiness measureHintSteadiness(const HintSteadinessSetup& setup);

std::string hintSteadinessText(const HintSteadiness& result, std::uint64_t seed);

}  // namespace ardovance::cli
