// Many seeded games of the same computer roster, on several threads, with
// totals per seat that do not depend on the number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "computer/expert_search.h"
#include "engine/game_state.h"
#include "scripted/scripted_hooks.h"

namespace ardovance::cli {

struct TournamentSetup {
  Roster roster;
  GameOptions options;  // as the user asked; each game corrects them the same way
  int games = 1;
  int threads = 1;
  std::uint64_t seed = 0;
  ExpertBudget expertBudget;
};

struct SeatTotals {
  std::string name;
  PlayerKind kind = PlayerKind::None;
  double wins = 0.0;  // a win shared by k players counts 1/k to each
  double meanRank = 0.0;
  double meanWealth = 0.0;
};

struct TournamentResult {
  std::vector<SeatTotals> seats;  // in player order
  long turns = 0;
  double seconds = 0.0;
  // What the first game's set-up showed (option corrections, blanks off).
  std::vector<ScriptedHooks::Message> firstGameMessages;
};

// `progress` is told the number of games done so far, from the calling
// thread, a few times a second.
TournamentResult runTournament(const TournamentSetup& setup,
                               const std::function<void(int done)>& progress);

}  // namespace ardovance::cli
