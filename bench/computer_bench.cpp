// What a computer turn costs, and the parts around it. Every computer-turn
// benchmark runs twice in the same run, with the plain rival search and with
// the game's own, from the same saved position and random seed; the time of
// each iteration includes restoring the position (a copy of the state).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "computer/determinize.h"
#include "computer/expert_player.h"
#include "computer/rollout.h"
#include "engine/new_game.h"
#include "fixture.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"
#include "support/literal_nearest_rival.h"

namespace ardovance::bench {
namespace {

struct Search {
  const char* name;
  RivalSearch search;
};
constexpr Search searches[] = {{"plain", testing::literalSearch}, {"fast", nearestRival}};

// A loaded fixture, kept for the whole run.
struct Loaded {
  ScriptedHooks hooks;
  std::unique_ptr<Game> game = std::make_unique<Game>(hooks);
  std::string error;
};

Loaded& fixture(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Loaded>> loaded;
  auto& slot = loaded[name];
  if (!slot) {
    slot = std::make_unique<Loaded>();
    loadFixture(*slot->game, name, slot->error);
  }
  return *slot;
}

// The fixture's game, or nothing once the benchmark is skipped for it.
const Game* fixtureGame(benchmark::State& state, const std::string& name) {
  Loaded& loaded = fixture(name);
  if (loaded.error.empty()) return loaded.game.get();
  state.SkipWithError(loaded.error.c_str());
  return nullptr;
}

// Both searches must play the position alike, or the comparison means
// nothing.
bool samePlay(const GameState& position) {
  ScriptedHooks hooks;
  auto plain = std::make_unique<Game>(hooks);
  auto fast = std::make_unique<Game>(hooks);
  playTurnFrom(*plain, hooks, position, testing::literalSearch);
  playTurnFrom(*fast, hooks, position, nearestRival);
  return savedGameText(plain->state) == savedGameText(fast->state);
}

void computerTurnBench(benchmark::State& state, const std::string& name, RivalSearch search) {
  const Game* saved = fixtureGame(state, name);
  if (saved == nullptr) return;
  const GameState position = saved->state;
  if (!samePlay(position)) {
    state.SkipWithError("the two searches play this position differently");
    return;
  }
  ScriptedHooks hooks;
  auto game = std::make_unique<Game>(hooks);
  for (auto _ : state) {
    playTurnFrom(*game, hooks, position, search);
    benchmark::DoNotOptimize(game->state.current().cash);
  }
}

// Every company's nearest rival on a largest position, drawing suspended
// as while the computer scores its chits: the plain search, the fast one
// reading the board afresh for each company, and the fast one sharing one
// index of the board among the eight, as the trading step does.
enum class RivalBench { Plain, Fast, FastIndexed };

void nearestRivalBench(benchmark::State& state, const std::string& name, RivalBench kind) {
  const Game* saved = fixtureGame(state, name);
  if (saved == nullptr) return;
  const GameState& position = saved->state;
  for (auto _ : state) {
    const RivalIndex index(position);
    for (int k = 1; k <= companyCount; ++k) {
      switch (kind) {
        case RivalBench::Plain:
          benchmark::DoNotOptimize(testing::literalNearestRival(position, k));
          break;
        case RivalBench::Fast:
          benchmark::DoNotOptimize(nearestRival(position, k));
          break;
        case RivalBench::FastIndexed:
          benchmark::DoNotOptimize(nearestRival(position, k, index));
          break;
      }
    }
  }
}

void saveGameBench(benchmark::State& state) {
  const Game* saved = fixtureGame(state, "largest-six");
  if (saved == nullptr) return;
  for (auto _ : state) benchmark::DoNotOptimize(savedGameText(saved->state));
}

void loadGameBench(benchmark::State& state) {
  const Game* saved = fixtureGame(state, "largest-six");
  if (saved == nullptr) return;
  const std::string text = savedGameText(saved->state);
  ScriptedHooks hooks;
  auto game = std::make_unique<Game>(hooks);
  for (auto _ : state) {
    hooks.posted.clear();
    if (loadGameFromText(*game, text) != LoadResult::Loaded) {
      state.SkipWithError("the largest game does not load back");
      return;
    }
  }
}

// A whole game of the tournament's default: two Smart players on the
// default board.
void selfPlayBench(benchmark::State& state, RivalSearch search) {
  constexpr FixtureLayout twoSmart{"two-smart", 15, 12, 5, 2, 1, true, false};
  long turns = 0;
  for (auto _ : state) {
    ScriptedHooks hooks;
    auto game = std::make_unique<Game>(hooks);
    startFixtureGame(*game, twoSmart, twoSmart.firstSeed);
    hooks.posted.run(*game, {}, search);
    turns += game->state.turnsPlayed;
  }
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns) / state.iterations());
}

// One Expert decision, with the game's default budget on one thread, from
// a saved position: the search as the Expert makes it, whoever is to move.
void expertDecisionBench(benchmark::State& state, const std::string& name) {
  const Game* saved = fixtureGame(state, name);
  if (saved == nullptr) return;
  const GameState& position = saved->state;
  for (auto _ : state) {
    benchmark::DoNotOptimize(searchMove(position, position.currentPlayer,
                                        expertSeed(*saved, position.currentPlayer),
                                        defaultExpertBudget()));
  }
}

// The simulations an Expert's search plays, from a saved position: the
// hidden chits dealt again, a copy of the game made, then the default
// horizon of rounds with the Smart rules at every seat. The counter is the
// time of one simulated turn, the copy and the deal included.
void simulatedTurnBench(benchmark::State& state, const std::string& name) {
  const Game* saved = fixtureGame(state, name);
  if (saved == nullptr) return;
  const GameState& position = saved->state;
  const int seat = position.currentPlayer;
  const int turns = defaultExpertBudget().horizonRounds * position.playerCount;
  SeatPolicy policy;
  policy.seat = seat;
  std::uint64_t deal = 0;
  long played = 0;
  for (auto _ : state) {
    GameState dealt = position;
    Random random(turnSeed + deal);
    redealUnseen(dealt, seat, random);
    auto sim = std::make_unique<Simulation>(dealt, policy, turnSeed + deal);
    const int before = sim->state().turnsPlayed;
    sim->playTurns(turns);
    played += sim->state().turnsPlayed - before;
    benchmark::DoNotOptimize(seatOutcome(sim->state(), seat));
    ++deal;
  }
  state.counters["turn"] = benchmark::Counter(
      static_cast<double>(played), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void setPlayerKindForBench(GameState& s, int player) {
  s.players[player].kind = PlayerKind::Expert;
  s.roster[player].kind = PlayerKind::Expert;
}

// Every decision of whole seeded games with one Expert among Smart
// players, on one thread: the processor time of each search, its mean and
// its 99th percentile, as counters (milliseconds).
void expertGameBench(benchmark::State& state, FixtureLayout layout, int games) {
  std::vector<double> seconds;
  for (auto _ : state) {
    seconds.clear();
    for (int g = 0; g < games; ++g) {
      ScriptedHooks hooks;
      auto game = std::make_unique<Game>(hooks);
      startFixtureGame(*game, layout, layout.firstSeed + g);
      // The Expert takes a seat in turn, as in a tournament.
      setPlayerKindForBench(game->state, 1 + g % layout.players);
      ExpertPlayer expert(defaultExpertBudget(), &game->random);
      game->expertChoices = &expert;
      hooks.posted.run(*game);
      seconds.insert(seconds.end(), expert.decisionSeconds.begin(), expert.decisionSeconds.end());
    }
  }
  std::sort(seconds.begin(), seconds.end());
  double sum = 0.0;
  for (const double s : seconds) sum += s;
  const std::size_t n = seconds.size();
  state.counters["decisions"] = static_cast<double>(n);
  state.counters["mean_ms"] = n ? 1000.0 * sum / n : 0.0;
  state.counters["p99_ms"] =
      n ? 1000.0 * seconds[std::min(n - 1, static_cast<std::size_t>(std::ceil(0.99 * n)) - 1)]
        : 0.0;
  state.counters["max_ms"] = n ? 1000.0 * seconds.back() : 0.0;
}

void registerAll() {
  for (const FixtureLayout& layout : fixtureLayouts) {
    for (const Search& s : searches) {
      benchmark::RegisterBenchmark(
          (std::string("ComputerTurn/") + layout.name + "/" + s.name).c_str(),
          [name = std::string(layout.name), search = s.search](benchmark::State& state) {
            computerTurnBench(state, name, search);
          })
          ->Unit(benchmark::kMicrosecond);
    }
  }
  constexpr std::pair<const char*, RivalBench> rivalBenches[] = {
      {"plain", RivalBench::Plain},
      {"fast", RivalBench::Fast},
      {"fast-indexed", RivalBench::FastIndexed}};
  for (const std::string fixtureName : {"largest-six", "largest-six-spread"}) {
    for (const auto& [name, kind] : rivalBenches) {
      benchmark::RegisterBenchmark(("NearestRival/" + fixtureName + "/" + name).c_str(),
                                   [fixtureName, kind = kind](benchmark::State& state) {
                                     nearestRivalBench(state, fixtureName, kind);
                                   })
          ->Unit(benchmark::kMicrosecond);
    }
  }
  for (const std::string name : {"default-four", "largest-six"}) {
    benchmark::RegisterBenchmark(("ExpertDecision/" + name).c_str(), [name](
                                                                         benchmark::State& state) {
      expertDecisionBench(state, name);
    })->Unit(benchmark::kMillisecond);
  }
  for (const std::string name : {"default-four", "largest-six"}) {
    benchmark::RegisterBenchmark(("SimulatedTurns/" + name).c_str(), [name](
                                                                         benchmark::State& state) {
      simulatedTurnBench(state, name);
    })->Unit(benchmark::kMicrosecond);
  }
  constexpr FixtureLayout defaultTwo{"default-two", 15, 12, 5, 2, 500, true, false};
  constexpr FixtureLayout largestSix{"largest-six", 26, 26, 14, 6, 600, true, false};
  benchmark::RegisterBenchmark(
      "ExpertGames/default-two",
      [](benchmark::State& state) { expertGameBench(state, defaultTwo, 4); })
      ->Unit(benchmark::kSecond)
      ->Iterations(1);
  benchmark::RegisterBenchmark(
      "ExpertGames/largest-six",
      [](benchmark::State& state) { expertGameBench(state, largestSix, 2); })
      ->Unit(benchmark::kSecond)
      ->Iterations(1);
  benchmark::RegisterBenchmark("SaveGame/largest-six", saveGameBench)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("LoadGame/largest-six", loadGameBench)
      ->Unit(benchmark::kMicrosecond);
  for (const Search& s : searches) {
    benchmark::RegisterBenchmark(
        (std::string("SelfPlayGame/two-smart/") + s.name).c_str(),
        [search = s.search](benchmark::State& state) { selfPlayBench(state, search); })
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace ardovance::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The figures of the same benchmarks before the rules were made faster,
  // and after the first round of that (best of five runs on one core of the
  // development machines), and the goals, printed above the results to read
  // them against.
  benchmark::AddCustomContext("before: SelfPlayGame/two-smart/fast",
                              "0.31-0.34 ms, after the first round 0.24 ms; tournament --threads 1 "
                              "1,750-2,320, then 2,320-2,850 games/s (goal 5,000)");
  benchmark::AddCustomContext("before: ComputerTurn/largest-six plain/fast",
                              "95 us / 4.7 us = 20x, after the first round 91 us / 2.9-3.1 us = "
                              "29-31x (goal 50x)");
  benchmark::AddCustomContext("before: SimulatedTurns",
                              "default-four 55 us = 2.3 us a turn, after the first round 40 us = "
                              "1.7 us; largest-six 148-157 us = 4.2 us, then 110 us = 3.1 us "
                              "(goal 1 us a turn)");
  ardovance::bench::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
