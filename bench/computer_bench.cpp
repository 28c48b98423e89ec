// What a computer turn costs, and the parts around it. Every computer-turn
// benchmark runs twice in the same run, with the plain rival search and with
// the game's own, from the same saved position and random seed; the time of
// each iteration includes restoring the position (a copy of the state).

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "fixture.h"
#include "savegame/saved_game.h"
#include "scripted/posted_queue.h"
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
  Loaded& loaded = fixture(name);
  if (!loaded.error.empty()) {
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  const GameState position = loaded.game->state;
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
  Loaded& loaded = fixture(name);
  if (!loaded.error.empty()) {
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  const GameState& position = loaded.game->state;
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
  Loaded& loaded = fixture("largest-six");
  if (!loaded.error.empty()) {
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(savedGameText(loaded.game->state));
}

void loadGameBench(benchmark::State& state) {
  Loaded& loaded = fixture("largest-six");
  if (!loaded.error.empty()) {
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  const std::string text = savedGameText(loaded.game->state);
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
  constexpr FixtureSpec twoSmart{"two-smart", 15, 12, 5, 2, 1, true, false};
  long turns = 0;
  for (auto _ : state) {
    ScriptedHooks hooks;
    auto game = std::make_unique<Game>(hooks);
    startFixtureGame(*game, twoSmart, twoSmart.firstSeed);
    runPostedMessages(*game, hooks, {}, search);
    turns += game->state.turnsPlayed;
  }
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns) / state.iterations());
}

void registerAll() {
  for (const FixtureSpec& layout : fixtureSpecs) {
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
  ardovance::bench::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
