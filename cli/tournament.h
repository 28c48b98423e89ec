// Many seeded games of the same computer roster, on several threads, with
// totals that do not depend on the number of threads. The roster's players
// take turns at every seat: game i seats them rotated by i places, so that
// no order of play favours one of them. A tournament can be split into
// shards played anywhere, each written as JSON, whose merge gives exactly
// the totals of the whole list played at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "computer/expert_search.h"
#include "engine/game_state.h"
#include "scripted/scripted_hooks.h"

namespace ardovance::cli {

// The most games a tournament plays, and so the most shards it splits into.
constexpr int maxTournamentGames = 1000000;

struct TournamentSetup {
  Roster roster;
  GameOptions options;  // as the user asked; each game corrects them the same way
  int games = 1;
  int threads = 1;
  std::uint64_t seed = 0;
  ExpertBudget expertBudget;
  // Of games 1..games, only those numbered shard, shard + shards, ...
  int shard = 1;
  int shards = 1;
};

// One game's result, by roster entry (1-based: entry e is the e-th player
// of the roster, whatever seat it took in that game).
struct GameRecord {
  int game = 0;  // 1-based number in the seeded list
  int turns = 0;
  std::vector<int> rank;
  std::vector<double> wealth;
  std::vector<double> decisionSeconds;  // every Expert search of the game, mergers' too
};

// A share of games won with its Wilson 95 % interval.
struct WinShare {
  double share = 0.0;
  double low = 0.0;
  double high = 0.0;
};
WinShare wilsonInterval(double wins, int games);

struct EntryTotals {
  std::string name;
  PlayerKind kind = PlayerKind::None;
  ExpertLevel level = ExpertLevel::Standard;
  double wins = 0.0;  // a win shared by k players counts 1/k to each
  WinShare share;
  double meanRank = 0.0;
  double meanWealth = 0.0;
};

struct KindTotals {
  PlayerKind kind = PlayerKind::None;
  ExpertLevel level = ExpertLevel::Standard;
  int entries = 0;
  double wins = 0.0;  // games won by some player of the kind
  WinShare share;
};

struct TournamentResult {
  int games = 0;
  std::vector<EntryTotals> entries;  // in roster order
  std::vector<KindTotals> kinds;     // in order of first appearance
  long turns = 0;
  double seconds = 0.0;
  std::vector<double> decisionSeconds;
  // What the first game's set-up showed (option corrections, blanks off).
  std::vector<ScriptedHooks::Message> firstGameMessages;
};

// The players of the roster, in order (None lines left out).
std::vector<RosterLine> rosterEntries(const Roster& roster);

// Plays this process's games. `progress` is told the number of games done
// so far, from the calling thread, a few times a second.
std::vector<GameRecord> playTournamentGames(const TournamentSetup& setup,
                                            const std::function<void(int done)>& progress,
                                            std::vector<ScriptedHooks::Message>& firstMessages);

// The totals of whole-list records, summed in game order.
TournamentResult tournamentTotals(const std::vector<RosterLine>& entries,
                                  std::vector<GameRecord> records);

// Plays the whole list (shard 1/1) and totals it.
TournamentResult runTournament(const TournamentSetup& setup,
                               const std::function<void(int done)>& progress);

// A shard's JSON, and the merge of several: nothing, with `error` saying
// why, when a shard is not one this tool writes, or the shards are not of
// one tournament or do not make its whole list exactly once. `names` name
// the shards in the errors.
nlohmann::ordered_json shardJson(const TournamentSetup& setup,
                                 const std::vector<GameRecord>& records,
                                 const std::vector<ScriptedHooks::Message>& firstMessages,
                                 double seconds);
struct MergedTournament {
  TournamentResult result;
  std::uint64_t seed = 0;
};
std::optional<MergedTournament> mergeShards(const std::vector<nlohmann::ordered_json>& shards,
                                            const std::vector<std::string>& names,
                                            std::string& error);

// A shard file's text as JSON: nothing, with `error` saying why, when it is
// not JSON or nests deeper than any shard (which would exhaust the stack of
// whatever walks it).
constexpr int maxShardDepth = 64;
constexpr std::size_t maxShardBytes = std::size_t{1} << 30;
std::optional<nlohmann::ordered_json> parseShardText(const std::string& text, std::string& error);

// The one-machine report, as text and as JSON.
std::string tournamentText(const TournamentResult& result, std::uint64_t seed,
                           const std::string& where);
nlohmann::ordered_json tournamentJson(const TournamentResult& result, std::uint64_t seed,
                                      int threads);

}  // namespace ardovance::cli
