#include "tournament.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "arguments.h"
#include "cli_hooks.h"
#include "computer/expert_player.h"
#include "engine/money.h"
#include "self_play.h"
#include "state_report.h"

namespace ardovance::cli {

namespace {

using Json = nlohmann::ordered_json;

// Game `index` (0-based) seats the entries rotated by `index` places: seat
// s takes entry (s - 1 + index) mod n + 1.
int entryAtSeat(int seat, int index, int entries) { return (seat - 1 + index) % entries + 1; }

Roster rotatedRoster(const std::vector<RosterLine>& entries, int index) {
  Roster roster = defaultRoster();
  const int n = static_cast<int>(entries.size());
  for (int line = 1; line <= maxPlayers; ++line) {
    roster[line].kind = PlayerKind::None;
    if (line <= n) roster[line] = entries[entryAtSeat(line, index, n) - 1];
  }
  return roster;
}

GameRecord playOne(const TournamentSetup& setup, const std::vector<RosterLine>& entries, int index,
                   std::vector<ScriptedHooks::Message>* messages) {
  CliHooks hooks(nullptr);
  auto game = std::make_unique<Game>(hooks);
  ExpertPlayer expert(setup.expertBudget, &game->random);
  game->expertChoices = &expert;
  TurnLoop loop(*game, hooks);
  startNewGame(*game, rotatedRoster(entries, index), setup.options, gameSeed(setup.seed, index));
  const GameOutcome outcome = playOut(*game, loop);
  const int n = static_cast<int>(entries.size());
  GameRecord record;
  record.game = index + 1;
  record.turns = outcome.turns;
  record.rank.assign(n + 1, 0);
  record.wealth.assign(n + 1, 0.0);
  for (int seat = 1; seat <= game->state.playerCount && seat <= n; ++seat) {
    const int entry = entryAtSeat(seat, index, n);
    record.rank[entry] = outcome.rank[seat];
    record.wealth[entry] = outcome.wealth[seat];
  }
  record.decisionSeconds = expert.decisionSeconds;
  if (messages) *messages = hooks.messages;
  return record;
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t at = static_cast<std::size_t>(std::ceil(fraction * values.size()));
  return values[std::min(values.size() - 1, at == 0 ? 0 : at - 1)];
}

std::string percentText(double share) { return fixedText(100.0 * share, 1, 5) + "%"; }

Json messagesJson(const std::vector<ScriptedHooks::Message>& messages) {
  Json list = Json::array();
  for (const auto& m : messages) list.push_back({{"caption", m.caption}, {"text", m.text}});
  return list;
}

std::optional<PlayerKind> kindNamed(const std::string& name) {
  for (const PlayerKind kind : {PlayerKind::None, PlayerKind::Human, PlayerKind::Dumb,
                                PlayerKind::Smart, PlayerKind::Expert}) {
    if (name == kindName(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace

WinShare wilsonInterval(double wins, int games) {
  if (games <= 0) return {};
  constexpr double z = 1.959963984540054;
  const double n = games;
  const double p = wins / n;
  const double z2 = z * z;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::vector<RosterLine> rosterEntries(const Roster& roster) {
  std::vector<RosterLine> entries;
  for (int line = 1; line <= maxPlayers; ++line) {
    if (roster[line].kind != PlayerKind::None) entries.push_back(roster[line]);
  }
  return entries;
}

std::vector<GameRecord> playTournamentGames(const TournamentSetup& setup,
                                            const std::function<void(int done)>& progress,
                                            std::vector<ScriptedHooks::Message>& firstMessages) {
  const std::vector<RosterLine> entries = rosterEntries(setup.roster);
  std::vector<int> indices;
  for (int i = setup.shard - 1; i < setup.games; i += setup.shards) indices.push_back(i);
  const int count = static_cast<int>(indices.size());
  std::vector<GameRecord> records(count);
  std::vector<ScriptedHooks::Message> messages;
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  auto worker = [&] {
    for (int i = next++; i < count; i = next++) {
      records[i] = playOne(setup, entries, indices[i], i == 0 ? &messages : nullptr);
      ++done;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < setup.threads; ++t) threads.emplace_back(worker);
  while (done.load() < count) {
    if (progress) progress(done.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (std::thread& thread : threads) thread.join();
  if (progress) progress(count);
  firstMessages = messages;
  return records;
}

TournamentResult tournamentTotals(const std::vector<RosterLine>& entries,
                                  std::vector<GameRecord> records) {
  std::sort(records.begin(), records.end(),
            [](const GameRecord& a, const GameRecord& b) { return a.game < b.game; });
  TournamentResult result;
  result.games = static_cast<int>(records.size());
  for (const RosterLine& line : entries) {
    EntryTotals totals;
    totals.name = line.name;
    totals.kind = line.kind;
    result.entries.push_back(totals);
  }
  for (const RosterLine& line : entries) {
    auto known = std::find_if(result.kinds.begin(), result.kinds.end(),
                              [&](const KindTotals& k) { return k.kind == line.kind; });
    if (known == result.kinds.end()) {
      KindTotals kind;
      kind.kind = line.kind;
      kind.entries = 1;
      result.kinds.push_back(kind);
    } else {
      ++known->entries;
    }
  }
  // Sums in game order, so they are the same however the games were shared.
  for (const GameRecord& game : records) {
    result.turns += game.turns;
    int winners = 0;
    for (std::size_t e = 1; e <= entries.size(); ++e) winners += game.rank[e] == 1 ? 1 : 0;
    for (std::size_t e = 1; e <= entries.size(); ++e) {
      EntryTotals& totals = result.entries[e - 1];
      if (game.rank[e] == 1) totals.wins += 1.0 / winners;
      totals.meanRank += game.rank[e];
      totals.meanWealth += game.wealth[e];
    }
    result.decisionSeconds.insert(result.decisionSeconds.end(), game.decisionSeconds.begin(),
                                  game.decisionSeconds.end());
  }
  for (EntryTotals& totals : result.entries) {
    totals.share = wilsonInterval(totals.wins, result.games);
    if (result.games > 0) {
      totals.meanRank /= result.games;
      totals.meanWealth /= result.games;
    }
    for (KindTotals& kind : result.kinds) {
      if (kind.kind == totals.kind) kind.wins += totals.wins;
    }
  }
  for (KindTotals& kind : result.kinds) kind.share = wilsonInterval(kind.wins, result.games);
  return result;
}

TournamentResult runTournament(const TournamentSetup& setup,
                               const std::function<void(int done)>& progress) {
  const auto start = std::chrono::steady_clock::now();
  TournamentSetup whole = setup;
  whole.shard = 1;
  whole.shards = 1;
  std::vector<ScriptedHooks::Message> messages;
  std::vector<GameRecord> records = playTournamentGames(whole, progress, messages);
  TournamentResult result = tournamentTotals(rosterEntries(setup.roster), std::move(records));
  result.firstGameMessages = messages;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

Json shardJson(const TournamentSetup& setup, const std::vector<GameRecord>& records,
               const std::vector<ScriptedHooks::Message>& firstMessages, double seconds) {
  Json entries = Json::array();
  for (const RosterLine& line : rosterEntries(setup.roster)) {
    entries.push_back({{"name", line.name}, {"kind", kindName(line.kind)}});
  }
  const GameOptions& o = setup.options;
  Json games = Json::array();
  for (const GameRecord& record : records) {
    games.push_back({{"game", record.game},
                     {"turns", record.turns},
                     {"rank", Json(record.rank)},
                     {"wealth", Json(record.wealth)},
                     {"decisionSeconds", Json(record.decisionSeconds)}});
  }
  const ExpertBudget& b = setup.expertBudget;
  return {{"shard", setup.shard},
          {"shards", setup.shards},
          {"games", setup.games},
          {"seed", setup.seed},
          {"players", entries},
          {"options",
           {o.chitsPerHand, o.columnCount, o.rowCount, o.startingCash, o.shareLimitOn, o.shareLimit,
            o.blanksOn, o.payDividends, o.hideChitsOnPlay}},
          {"expertBudget", {b.deals, b.horizonRounds, b.passes}},
          {"messages", messagesJson(firstMessages)},
          {"seconds", seconds},
          {"results", games}};
}

std::optional<MergedTournament> mergeShards(const std::vector<Json>& shards, std::string& error) {
  if (shards.empty()) {
    error = "no shard files";
    return std::nullopt;
  }
  try {
    const Json& first = shards.front();
    const int games = first.at("games").get<int>();
    std::vector<RosterLine> entries;
    for (const Json& entry : first.at("players")) {
      const auto kind = kindNamed(entry.at("kind").get<std::string>());
      if (!kind) {
        error = "a player of unknown kind";
        return std::nullopt;
      }
      entries.push_back({*kind, entry.at("name").get<std::string>()});
    }
    if (games < 1 || entries.empty()) {
      error = "no games or no players";
      return std::nullopt;
    }
    std::vector<GameRecord> records;
    std::vector<bool> seen(games + 1, false);
    double seconds = 0.0;
    for (std::size_t i = 0; i < shards.size(); ++i) {
      const Json& shard = shards[i];
      for (const char* key : {"games", "seed", "players", "options", "expertBudget", "shards"}) {
        if (shard.at(key) != first.at(key)) {
          error = "shard " + std::to_string(i + 1) + " is of another tournament (" + key + ")";
          return std::nullopt;
        }
      }
      seconds += shard.at("seconds").get<double>();
      for (const Json& game : shard.at("results")) {
        GameRecord record;
        record.game = game.at("game").get<int>();
        record.turns = game.at("turns").get<int>();
        record.rank = game.at("rank").get<std::vector<int>>();
        record.wealth = game.at("wealth").get<std::vector<double>>();
        record.decisionSeconds = game.at("decisionSeconds").get<std::vector<double>>();
        if (record.game < 1 || record.game > games || record.rank.size() != entries.size() + 1 ||
            record.wealth.size() != entries.size() + 1) {
          error = "shard " + std::to_string(i + 1) + " holds a malformed game";
          return std::nullopt;
        }
        if (seen[record.game]) {
          error = "game " + std::to_string(record.game) + " is in more than one shard";
          return std::nullopt;
        }
        seen[record.game] = true;
        records.push_back(std::move(record));
      }
    }
    for (int g = 1; g <= games; ++g) {
      if (!seen[g]) {
        error = "game " + std::to_string(g) + " of " + std::to_string(games) + " is in no shard";
        return std::nullopt;
      }
    }
    MergedTournament merged;
    merged.seed = first.at("seed").get<std::uint64_t>();
    merged.result = tournamentTotals(entries, std::move(records));
    merged.result.seconds = seconds;
    for (const Json& shard : shards) {
      if (shard.at("shard").get<int>() != 1) continue;
      for (const Json& m : shard.at("messages")) {
        ScriptedHooks::Message message;
        message.text = m.at("text").get<std::string>();
        message.caption = m.at("caption").get<std::string>();
        merged.result.firstGameMessages.push_back(message);
      }
    }
    return merged;
  } catch (const Json::exception& e) {
    error = std::string("not a shard of a tournament: ") + e.what();
    return std::nullopt;
  }
}

std::string tournamentText(const TournamentResult& result, std::uint64_t seed,
                           const std::string& where) {
  std::string out;
  for (const auto& m : result.firstGameMessages) out += messageLine(m) + "\n";
  out += "tournament: " + std::to_string(result.games) + " games, seed " + std::to_string(seed) +
         ", seats rotated every game\n";
  out +=
      "seat  name                            kind     wins    share  95% interval    mean rank  "
      "mean wealth\n";
  char line[300];
  for (std::size_t i = 0; i < result.entries.size(); ++i) {
    const EntryTotals& e = result.entries[i];
    std::snprintf(line, sizeof line, "%4zu  %-30s  %-6s  %s  %s  %s-%s  %s  %s\n", i + 1,
                  printable(e.name).c_str(), kindName(e.kind), fixedText(e.wins, 2, 7).c_str(),
                  percentText(e.share.share).c_str(), percentText(e.share.low).c_str(),
                  percentText(e.share.high).c_str(), fixedText(e.meanRank, 3, 9).c_str(),
                  moneyText(e.meanWealth, 11).c_str());
    out += line;
  }
  out += "kind    players     wins    share  95% interval\n";
  for (const KindTotals& k : result.kinds) {
    std::snprintf(line, sizeof line, "%-6s  %7d  %s  %s  %s-%s\n", kindName(k.kind), k.entries,
                  fixedText(k.wins, 2, 7).c_str(), percentText(k.share.share).c_str(),
                  percentText(k.share.low).c_str(), percentText(k.share.high).c_str());
    out += line;
  }
  out += "turns: " + std::to_string(result.turns) + "\n";
  out += "speed: " + fixedText(result.games / std::max(result.seconds, 1e-9), 1) +
         " games per second " + where + "\n";
  if (!result.decisionSeconds.empty()) {
    double sum = 0.0;
    for (const double s : result.decisionSeconds) sum += s;
    out += "speed: Expert decisions " + std::to_string(result.decisionSeconds.size()) +
           ", processor time mean " + fixedText(1000.0 * sum / result.decisionSeconds.size(), 1) +
           " ms, 99th percentile " +
           fixedText(1000.0 * percentile(result.decisionSeconds, 0.99), 1) + " ms\n";
  }
  return out;
}

Json tournamentJson(const TournamentResult& result, std::uint64_t seed, int threads) {
  Json seats = Json::array();
  for (std::size_t i = 0; i < result.entries.size(); ++i) {
    const EntryTotals& e = result.entries[i];
    seats.push_back({{"seat", i + 1},
                     {"name", e.name},
                     {"kind", kindName(e.kind)},
                     {"wins", e.wins},
                     {"share", e.share.share},
                     {"shareLow", e.share.low},
                     {"shareHigh", e.share.high},
                     {"meanRank", e.meanRank},
                     {"meanWealth", e.meanWealth}});
  }
  Json kinds = Json::array();
  for (const KindTotals& k : result.kinds) {
    kinds.push_back({{"kind", kindName(k.kind)},
                     {"players", k.entries},
                     {"wins", k.wins},
                     {"share", k.share.share},
                     {"shareLow", k.share.low},
                     {"shareHigh", k.share.high}});
  }
  Json doc = {{"games", result.games},
              {"seed", seed},
              {"seatsRotated", true},
              {"turns", result.turns},
              {"seats", seats},
              {"kinds", kinds},
              {"messages", messagesJson(result.firstGameMessages)},
              {"threads", threads},
              {"gamesPerSecond", result.games / std::max(result.seconds, 1e-9)}};
  if (!result.decisionSeconds.empty()) {
    double sum = 0.0;
    for (const double s : result.decisionSeconds) sum += s;
    doc["expertDecisions"] = {{"count", result.decisionSeconds.size()},
                              {"meanSeconds", sum / result.decisionSeconds.size()},
                              {"p99Seconds", percentile(result.decisionSeconds, 0.99)}};
  }
  return doc;
}

}  // namespace ardovance::cli
