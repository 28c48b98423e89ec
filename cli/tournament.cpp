/*
 * Plays a list of seeded games between computer players, adds up the results per roster entry and
 * per kind of player, and reports them as a text table or JSON. Worker threads each draw a game
 * index, play that game with objects of its own and leave a GameRecord in a slot reserved for it.
 * The records reach tournamentTotals either directly, through runTournament, or as JSON that
 * shardJson writes and parseShardText and mergeShards read back. The shard format therefore lives
 * in shardJson, ShardChecks and mergeShards, and a change to one needs the matching change in the
 * others.
 */
#include "tournament.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <thread>

#include "arguments.h"
#include "cli_hooks.h"
#include "computer/expert_player.h"
#include "engine/money.h"
#include "savegame/values.h"
#include "self_play.h"
#include "state_report.h"

namespace ardovance::cli {

namespace {

using Json = nlohmann::ordered_json;

// Game `index` (0-based) seats the entries rotated by `index` places: seat
// s takes entry (s - 1 + index) mod n + 1.
int entryAtSeat(int seat, int index, int entries) { return (seat - 1 + index) % entries + 1; }

// Roster lines are 1-based and `entries` is 0-based, hence the - 1. With three entries and index
// 1, seats 1, 2 and 3 take entries 2, 3 and 1. Lines past the last entry are set to None, so no
// player of the default roster stays in the game.
Roster rotatedRoster(const std::vector<RosterLine>& entries, int index) {
  Roster roster = defaultRoster();
  const int n = static_cast<int>(entries.size());
  for (int line = 1; line <= maxPlayers; ++line) {
    roster[line].kind = PlayerKind::None;
    if (line <= n) roster[line] = entries[entryAtSeat(line, index, n) - 1];
  }
  return roster;
}

// Hooks, game, expert and turn loop are all local to the call, which lets several threads run this
// at once. The game depends only on the setup, the entries and `index`, through the rotation and
// gameSeed. `messages` may be null when the caller does not want them.
GameRecord playOne(const TournamentSetup& setup, const std::vector<RosterLine>& entries, int index,
                   std::vector<ScriptedHooks::Message>* messages) {
  CliHooks hooks(nullptr);
  auto game = std::make_unique<Game>(hooks);
  // The expert draws from the game's own random generator, so its choices belong to the game's
  // seeded sequence. It holds a pointer into `game`, and `game` points back to it, so both must
  // live until playOut returns.
  ExpertPlayer expert(setup.expertBudget, &game->random);
  game->expertChoices = &expert;
  TurnLoop loop(*game, hooks);
  startNewGame(*game, rotatedRoster(entries, index), setup.options, gameSeed(setup.seed, index));
  const GameOutcome outcome = playOut(*game, loop);
  const int n = static_cast<int>(entries.size());
  GameRecord record;
  record.game = index + 1;
  record.turns = outcome.turns;
  // One slot more than there are entries, because entries count from 1; slot 0 stays 0 and is
  // written to the shard that way.
  record.rank.assign(n + 1, 0);
  record.wealth.assign(n + 1, 0.0);
  for (int seat = 1; seat <= game->state.playerCount && seat <= n; ++seat) {
    // The outcome is by seat and the record by entry, so the rotation used to seat the players is
    // applied again here. Both must use the same `index`, or results would be credited to the
    // wrong players.
    const int entry = entryAtSeat(seat, index, n);
    record.rank[entry] = outcome.rank[seat];
    record.wealth[entry] = outcome.wealth[seat];
  }
  record.decisionSeconds = expert.decisionSeconds;
  if (messages) *messages = hooks.messages;
  return record;
}

// Nearest-rank percentile: the smallest value that has at least `fraction` of all values at or
// below it. For 150 values and 0.99, 148.5 rounds up to the 149th value, index 148. A fraction of
// 0 gives the smallest value, and an empty list gives 0. The list is taken by value because it is
// sorted here.
double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t at = static_cast<std::size_t>(std::ceil(fraction * values.size()));
  return values[std::min(values.size() - 1, at == 0 ? 0 : at - 1)];
}

std::string percentText(double share) { return fixedText(100.0 * share, 1, 5) + "%"; }

// The shard checks accept exactly these two keys in each message, so a third one would have to be
// allowed there too.
Json messagesJson(const std::vector<ScriptedHooks::Message>& messages) {
  Json list = Json::array();
  for (const auto& m : messages) list.push_back({{"caption", m.caption}, {"text", m.text}});
  return list;
}

// Only computers play tournaments.
std::optional<RosterLine> kindNamed(const std::string& name) {
  const auto line = parseKind(name);
  // The name must be the very one kindName gives back for the parsed kind, so another spelling
  // that parseKind may accept is refused. This keeps one spelling per kind in shards, whose player
  // lists are compared as JSON.
  if (!line || !isComputerKind(line->kind) || name != kindName(line->kind, line->expertLevel)) {
    return std::nullopt;
  }
  return line;
}

// Checks of a shard's fields, each the text of its fault or nothing. A value
// is taken only as the JSON type the shard writes: 4.5 or 4294967300 is no
// count of games, rather than 4.
bool wholeIn(const Json& value, std::int64_t low, std::int64_t high) {
  // Unsigned values are compared as unsigned, since one above the signed 64-bit range would turn
  // negative in a signed read and could pass the upper bound. `high` must not be negative, because
  // it is cast to unsigned here. A `low` of 0 or less needs no test, as no unsigned value is below
  // it.
  if (value.is_number_unsigned()) {
    const std::uint64_t n = value.get<std::uint64_t>();
    return n <= static_cast<std::uint64_t>(high) &&
           (low <= 0 || n >= static_cast<std::uint64_t>(low));
  }
  if (!value.is_number_integer()) return false;
  const std::int64_t n = value.get<std::int64_t>();
  return n >= low && n <= high;
}

// Whole numbers count too, since a wealth may be written without a fraction. The JSON library
// writes NaN and infinity as null, which is_number refuses.
bool finiteNumber(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

std::string wholeText(std::int64_t low, std::int64_t high) {
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// Walks a shard in a fixed order in which each accepted field gives the bounds for later ones:
// `shards` limits `shard`, and `games` and the number of players limit the game records. `field`
// and `whole` leave their complaint in m_fault and report failure, so callers return m_fault at
// once. An empty text means no fault.
class ShardChecks {
 public:
  explicit ShardChecks(const Json& shard) : m_shard(shard) {}

  // The first fault of the shard, or nothing.
  std::string fault() {
    if (!m_shard.is_object()) return "not a JSON object";
    if (!whole("shards", 1, maxTournamentGames)) return m_fault;
    const std::int64_t shards = m_shard.at("shards").get<std::int64_t>();
    // `shard` can be checked only once `shards` is known to be good: with 4 shards it must be 1 to
    // 4. `games` is the length of the whole tournament, not the number of games in this shard.
    if (!whole("shard", 1, shards) || !whole("games", 1, maxTournamentGames)) return m_fault;
    const std::int64_t shard = m_shard.at("shard").get<std::int64_t>();
    const std::int64_t games = m_shard.at("games").get<std::int64_t>();
    const Json* seed = field("seed");
    if (!seed) return m_fault;
    // The seed may use all 64 bits, more than the signed bounds of wholeIn can express, so only
    // its type is tested.
    if (!seed->is_number_unsigned()) return "\"seed\" is not a whole number from 0 to 2^64 - 1";

    const Json* players = field("players");
    if (!players) return m_fault;
    if (!players->is_array() || players->empty() || players->size() > maxPlayers) {
      return "\"players\" is not a list of 1 to " + std::to_string(maxPlayers) + " players";
    }
    for (const Json& player : *players) {
      const auto name = player.is_object() ? player.find("name") : player.end();
      const auto kind = player.is_object() ? player.find("kind") : player.end();
      // The is_object test comes first because for anything else both iterators are just end().
      // The order of the conditions also ensures that neither iterator is dereferenced before it
      // is known to point at a value.
      if (!player.is_object() || name == player.end() || !name->is_string() ||
          kind == player.end() || !kind->is_string()) {
        return "a player is not a name and a kind";
      }
      const std::string text = name->get<std::string>();
      // A name is taken only if cutting it to the permitted length changes nothing; a longer one
      // is refused rather than shortened.
      if (firstCharacters(text, maxNameLength) != text) {
        return "a player's name is longer than " + std::to_string(maxNameLength) +
               " characters or holds a line break";
      }
      if (!kindNamed(kind->get<std::string>())) {
        return "a player's kind is " + printable(kind->dump()) +
               ", not dumb, smart, expert, "
               "expert-quick or expert1";
      }
    }
    // Fixes the length of every `rank` and `wealth` list below: one number per player and the
    // unused slot 0.
    const std::size_t entries = players->size();

    // Only compared between shards, so only their shape matters.
    const Json* options = field("options");
    if (!options) return m_fault;
    // Nine is the number of options shardJson writes. An option added there needs a new count
    // here, or the tool would refuse its own shards.
    if (!options->is_array() || options->size() != 9 ||
        !std::all_of(options->begin(), options->end(),
                     [](const Json& v) { return v.is_number_integer() || v.is_boolean(); })) {
      return "\"options\" is not a list of nine numbers and switches";
    }
    const Json* budget = field("expertBudget");
    if (!budget) return m_fault;
    if (!budget->is_array() || budget->size() != 3 ||
        !std::all_of(budget->begin(), budget->end(),
                     [](const Json& v) { return wholeIn(v, 1, 10000); })) {
      return "\"expertBudget\" is not a list of three whole numbers";
    }
    const Json* messages = field("messages");
    if (!messages) return m_fault;
    if (!messages->is_array() ||
        !std::all_of(messages->begin(), messages->end(), [](const Json& m) {
          return m.is_object() && m.size() == 2 && m.contains("caption") &&
                 m["caption"].is_string() && m.contains("text") && m["text"].is_string();
        })) {
      return "\"messages\" is not a list of captions and texts";
    }
    const Json* seconds = field("seconds");
    if (!seconds) return m_fault;
    if (!finiteNumber(*seconds) || seconds->get<double>() < 0) {
      return "\"seconds\" is not a time";
    }

    const Json* results = field("results");
    if (!results) return m_fault;
    if (!results->is_array()) return "\"results\" is not a list of games";
    for (std::size_t i = 0; i < results->size(); ++i) {
      // The number in the error is the record's position in the list, counted from 1, since the
      // record's own game number may be the very thing at fault.
      const std::string why = gameFault((*results)[i], shard, shards, games, entries);
      if (!why.empty()) return "game record " + std::to_string(i + 1) + ": " + why;
    }
    return {};
  }

 private:
  // The pointer leads into the shard itself and is good only as long as that document lives. Null
  // means the key is missing and m_fault says so.
  const Json* field(const char* key) {
    const auto it = m_shard.find(key);
    if (it != m_shard.end()) return &*it;
    m_fault = std::string("no \"") + key + "\"";
    return nullptr;
  }
  bool whole(const char* key, std::int64_t low, std::int64_t high) {
    const Json* value = field(key);
    if (!value) return false;
    if (wholeIn(*value, low, high)) return true;
    // The value comes from a file, so its text goes through printable before it can reach the
    // terminal.
    m_fault = std::string("\"") + key + "\" is " + printable(value->dump()) + ", not " +
              wholeText(low, high);
    return false;
  }

  static std::string gameFault(const Json& game, std::int64_t shard, std::int64_t shards,
                               std::int64_t games, std::size_t entries) {
    if (!game.is_object()) return "not a JSON object";
    for (const char* key : {"game", "turns", "rank", "wealth", "decisionSeconds"}) {
      if (!game.contains(key)) return std::string("no \"") + key + "\"";
    }
    const Json& number = game["game"];
    if (!wholeIn(number, 1, games)) return "\"game\" is not " + wholeText(1, games);
    // The same stride by which playTournamentGames deals out games. Of 3 shards, shard 2 plays
    // games 2, 5, 8 and so on: for game 5, (5 - 1) % 3 is 1, which is 2 - 1.
    if ((number.get<std::int64_t>() - 1) % shards != shard - 1) {
      return "game " + std::to_string(number.get<std::int64_t>()) + " is not of shard " +
             std::to_string(shard) + " of " + std::to_string(shards);
    }
    // The upper bound is that of a 32-bit integer because mergeShards reads the value into an int.
    if (!wholeIn(game["turns"], 0, std::numeric_limits<std::int32_t>::max())) {
      return "\"turns\" is not " + wholeText(0, std::numeric_limits<std::int32_t>::max());
    }
    // Entry 0 is no player; entries 1..n rank 1..n.
    const Json& rank = game["rank"];
    // The length is tested before rank[0] is read and before the range starting at begin() + 1 is
    // formed. Several players may hold the same rank; nothing here asks for a permutation.
    if (!rank.is_array() || rank.size() != entries + 1 || !wholeIn(rank[0], 0, 0) ||
        !std::all_of(rank.begin() + 1, rank.end(), [&](const Json& r) {
          return wholeIn(r, 1, static_cast<std::int64_t>(entries));
        })) {
      return "\"rank\" is not 0 and a rank from 1 to " + std::to_string(entries) +
             " for each player";
    }
    const Json& wealth = game["wealth"];
    // Slot 0 needs only to be a finite number, and negative wealth is accepted.
    if (!wealth.is_array() || wealth.size() != entries + 1 ||
        !std::all_of(wealth.begin(), wealth.end(), finiteNumber)) {
      return "\"wealth\" is not a number for each player";
    }
    const Json& decisions = game["decisionSeconds"];
    // The list may be empty, as in a game without Expert decisions, and its length is tied to no
    // other field.
    if (!decisions.is_array() ||
        !std::all_of(decisions.begin(), decisions.end(),
                     [](const Json& t) { return finiteNumber(t) && t.get<double>() >= 0; })) {
      return "\"decisionSeconds\" is not a list of times";
    }
    return {};
  }

  // Only a reference, so the checked document must outlive this object; mergeShards uses it within
  // a single expression.
  const Json& m_shard;
  std::string m_fault;
};

}  // namespace

// `wins` may be fractional, as shared wins are, and must lie between 0 and `games`. 50 wins in 100
// games give a share of 0.5 and an interval of about 0.404 to 0.596. 0 wins in 10 games still give
// 0 to about 0.278, where a plain normal interval would shrink to nothing. No games give all
// zeros.
WinShare wilsonInterval(double wins, int games) {
  if (games <= 0) return {};
  constexpr double z = 1.959963984540054;
  const double n = games;
  const double p = wins / n;
  const double z2 = z * z;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // The clamps matter at shares of 0 and 1, where the centre and the half width meet the limit
  // exactly and rounding could carry the result just past it.
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The roster counts lines from 1 and the result from 0, so entry e stands at e - 1. None lines in
// the middle are closed up, so an entry number need not be a roster line number.
std::vector<RosterLine> rosterEntries(const Roster& roster) {
  std::vector<RosterLine> entries;
  for (int line = 1; line <= maxPlayers; ++line) {
    if (roster[line].kind != PlayerKind::None) entries.push_back(roster[line]);
  }
  return entries;
}

// Returns the records in ascending game order, whichever thread finished first, since each has its
// slot before any thread starts. `shard`, `shards` and `threads` must be at least 1: the stride
// must advance, and the wait for `done` needs a thread to raise it.
std::vector<GameRecord> playTournamentGames(const TournamentSetup& setup,
                                            const std::function<void(int done)>& progress,
                                            std::vector<ScriptedHooks::Message>& firstMessages) {
  const std::vector<RosterLine> entries = rosterEntries(setup.roster);
  std::vector<int> indices;
  // Indices are 0-based. With 10 games, shard 2 of 3 gets indices 1, 4 and 7, which are games 2, 5
  // and 8. A shard numbered above the number of games gets none.
  for (int i = setup.shard - 1; i < setup.games; i += setup.shards) indices.push_back(i);
  const int count = static_cast<int>(indices.size());
  std::vector<GameRecord> records(count);
  // Written only by the worker that draws the first index and read only after the join, so it
  // needs no lock.
  std::vector<ScriptedHooks::Message> messages;
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  auto worker = [&] {
    // The atomic post-increment hands each index to exactly one worker. A worker ends when it
    // draws a number at or past `count`, so `next` finishes above `count`.
    for (int i = next++; i < count; i = next++) {
      // Workers write to different elements and the vector is never resized meanwhile, so the
      // records need no lock either. `done` is raised only after the record is stored.
      records[i] = playOne(setup, entries, indices[i], i == 0 ? &messages : nullptr);
      ++done;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < setup.threads; ++t) threads.emplace_back(worker);
  // The calling thread only polls, so `progress` is never called from a worker and needs no
  // locking of its own.
  while (done.load() < count) {
    if (progress) progress(done.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (std::thread& thread : threads) thread.join();
  // The loop can end without having reported the last games, so the full count is told once more
  // here.
  if (progress) progress(count);
  firstMessages = messages;
  return records;
}

// `records` is a copy to be sorted, and each record needs rank and wealth slots for 1 to the
// number of entries. An empty list leaves the means and shares at 0.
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
    totals.level = line.expertLevel;
    result.entries.push_back(totals);
  }
  for (const RosterLine& line : entries) {
    // Kind and level together make a row, so two Expert levels are counted apart. The number of
    // rows is at most that of the entries, which makes a linear search enough.
    auto known = std::find_if(result.kinds.begin(), result.kinds.end(), [&](const KindTotals& k) {
      return k.kind == line.kind && k.level == line.expertLevel;
    });
    if (known == result.kinds.end()) {
      KindTotals kind;
      kind.kind = line.kind;
      kind.level = line.expertLevel;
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
    // Counts the players who share first rank, so that each game adds one win in all: two winners
    // get 0.5 each. The division below is reached only by a player of rank 1, who has been counted
    // here, so `winners` is not 0 there.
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
    // Each entry belongs to exactly one kind row. The row's share is taken of all games, not of
    // games times players: two players of a kind with 30 and 20 wins in 100 games give the kind
    // 0.5.
    for (KindTotals& kind : result.kinds) {
      if (kind.kind == totals.kind && kind.level == totals.level) kind.wins += totals.wins;
    }
  }
  for (KindTotals& kind : result.kinds) kind.share = wilsonInterval(kind.wins, result.games);
  return result;
}

TournamentResult runTournament(const TournamentSetup& setup,
                               const std::function<void(int done)>& progress) {
  const auto start = std::chrono::steady_clock::now();
  // A copy with the shard fields reset, so the whole list is played whatever shard the caller's
  // setup names.
  TournamentSetup whole = setup;
  whole.shard = 1;
  whole.shards = 1;
  std::vector<ScriptedHooks::Message> messages;
  std::vector<GameRecord> records = playTournamentGames(whole, progress, messages);
  TournamentResult result = tournamentTotals(rosterEntries(setup.roster), std::move(records));
  result.firstGameMessages = messages;
  // Elapsed time on a steady clock, covering all threads together as well as the totalling, and
  // not a sum of processor time.
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

// `records` holds only this shard's games, while `games` and `seed` describe the whole tournament;
// mergeShards compares these between shards and uses `games` to find gaps.
Json shardJson(const TournamentSetup& setup, const std::vector<GameRecord>& records,
               const std::vector<ScriptedHooks::Message>& firstMessages, double seconds) {
  Json entries = Json::array();
  for (const RosterLine& line : rosterEntries(setup.roster)) {
    entries.push_back({{"name", line.name}, {"kind", kindName(line.kind, line.expertLevel)}});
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
  // The JSON library turns a braced list into an object when every element is a pair that starts
  // with a string, and into an array otherwise. That is why the options and the budget come out as
  // plain arrays, where position alone tells the values apart.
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

// Works in four steps: check each shard by itself, compare it with the first, collect its games
// while refusing repeats, then look for gaps. Only after that are totals made, by the same
// function as for an unsplit tournament. On failure `error` holds the first problem found.
std::optional<MergedTournament> mergeShards(const std::vector<Json>& shards,
                                            const std::vector<std::string>& names,
                                            std::string& error) {
  if (shards.empty()) {
    error = "no shard files";
    return std::nullopt;
  }
  auto nameOf = [&](std::size_t i) {
    return i < names.size() ? names[i] : "shard " + std::to_string(i + 1);
  };
  // Every field is checked before any is used, so nothing below can be out of range.
  for (std::size_t i = 0; i < shards.size(); ++i) {
    const std::string fault = ShardChecks(shards[i]).fault();
    if (!fault.empty()) {
      error = nameOf(i) + " is not a shard of a tournament: " + fault;
      return std::nullopt;
    }
  }
  const Json& first = shards.front();
  const int games = first.at("games").get<int>();
  std::vector<RosterLine> entries;
  for (const Json& entry : first.at("players")) {
    // The optional can be dereferenced because ShardChecks has already refused any kind that
    // kindNamed does not know.
    RosterLine line = *kindNamed(entry.at("kind").get<std::string>());
    line.name = entry.at("name").get<std::string>();
    entries.push_back(line);
  }
  std::vector<GameRecord> records;
  // Both lists have an unused slot 0, so game and shard numbers index them directly.
  std::vector<bool> seen(games + 1, false);
  std::vector<bool> shardSeen(first.at("shards").get<int>() + 1, false);
  double seconds = 0.0;
  for (std::size_t i = 0; i < shards.size(); ++i) {
    const Json& shard = shards[i];
    // These must match before the shard's games are used: each shard was checked against its own
    // `games`, `shards` and players, and equality makes those limits hold for `seen`, `shardSeen`
    // and `entries` too. `shard`, `messages`, `seconds` and `results` may differ.
    for (const char* key : {"games", "seed", "players", "options", "expertBudget", "shards"}) {
      if (shard.at(key) != first.at(key)) {
        error = nameOf(i) + " is of another tournament than " + nameOf(0) + " (" + key + ")";
        return std::nullopt;
      }
    }
    // The shards' times are added even if they ran side by side, so the speed reported after a
    // merge is games per second of summed shard time.
    seconds += shard.at("seconds").get<double>();
    for (const Json& game : shard.at("results")) {
      GameRecord record;
      record.game = game.at("game").get<int>();
      record.turns = game.at("turns").get<int>();
      record.rank = game.at("rank").get<std::vector<int>>();
      record.wealth = game.at("wealth").get<std::vector<double>>();
      record.decisionSeconds = game.at("decisionSeconds").get<std::vector<double>>();
      if (seen[record.game]) {
        error = "game " + std::to_string(record.game) + " is in more than one shard";
        return std::nullopt;
      }
      seen[record.game] = true;
      records.push_back(std::move(record));
    }
    // Told only now, so that a shard with games in it names its first game again.
    const int number = shard.at("shard").get<int>();
    // Catches a repeated shard without games, which the game test cannot see. With 2 games in 3
    // shards, shard 3 is empty and could otherwise be given twice unnoticed.
    if (shardSeen[number]) {
      error = "shard " + std::to_string(number) + " of " + std::to_string(shardSeen.size() - 1) +
              " is given twice (" + nameOf(i) + ")";
      return std::nullopt;
    }
    shardSeen[number] = true;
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
    // Shard 1 holds game 1, so its messages are the ones an unsplit run would show. Those of other
    // shards come from their own first games and are dropped.
    if (shard.at("shard").get<int>() != 1) continue;
    for (const Json& m : shard.at("messages")) {
      ScriptedHooks::Message message;
      message.text = m.at("text").get<std::string>();
      message.caption = m.at("caption").get<std::string>();
      merged.result.firstGameMessages.push_back(message);
    }
  }
  return merged;
}

std::optional<Json> parseShardText(const std::string& text, std::string& error) {
  // Thrown from inside the parse, so that it stops at the first value too deep.
  struct TooDeep {};
  // The depth passed in is the number of lists and objects already open, 0 for the outermost. So
  // 64 nested levels pass and the 65th is refused. Returning false instead of throwing would only
  // drop that value and let the parse go on.
  const Json::parser_callback_t refuseDeep = [](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxShardDepth) {
      throw TooDeep{};
    }
    return true;
  };
  try {
    // The last argument turns off the library's own exceptions, so bad syntax gives a discarded
    // value, tested next. TooDeep is thrown by the callback and still passes through to the
    // handler below.
    Json doc = Json::parse(text, refuseDeep, false);
    if (doc.is_discarded()) {
      error = "is not JSON";
      return std::nullopt;
    }
    return doc;
  } catch (const TooDeep&) {
    error = "nests lists or objects more than " + std::to_string(maxShardDepth) +
            " deep, as no shard does";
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
  // snprintf cuts a longer row to fit, and its line end would then be lost. Names can grow in
  // printable, where one control character becomes four, so wider columns need a look at this
  // size.
  char line[300];
  for (std::size_t i = 0; i < result.entries.size(); ++i) {
    const EntryTotals& e = result.entries[i];
    // The c_str() pointers come from temporary strings, which live until the end of this full
    // expression and so outlast the call. The column widths must be kept in step with the heading
    // above.
    std::snprintf(line, sizeof line, "%4zu  %-30s  %-6s  %s  %s  %s-%s  %s  %s\n", i + 1,
                  printable(e.name).c_str(), kindName(e.kind, e.level),
                  fixedText(e.wins, 2, 7).c_str(), percentText(e.share.share).c_str(),
                  percentText(e.share.low).c_str(), percentText(e.share.high).c_str(),
                  fixedText(e.meanRank, 3, 9).c_str(), moneyText(e.meanWealth, 11).c_str());
    out += line;
  }
  out += "kind    players     wins    share  95% interval\n";
  for (const KindTotals& k : result.kinds) {
    std::snprintf(line, sizeof line, "%-6s  %7d  %s  %s  %s-%s\n", kindName(k.kind, k.level),
                  k.entries, fixedText(k.wins, 2, 7).c_str(), percentText(k.share.share).c_str(),
                  percentText(k.share.low).c_str(), percentText(k.share.high).c_str());
    out += line;
  }
  out += "turns: " + std::to_string(result.turns) + "\n";
  // The lower bound of a nanosecond avoids a division by zero, as merged shards may state a time
  // of 0.
  out += "speed: " + fixedText(result.games / std::max(result.seconds, 1e-9), 1) +
         " games per second " + where + "\n";
  // Without Expert decisions the lines are left out, which also keeps the mean from dividing by
  // zero. The times are in seconds and shown in milliseconds.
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
    // `seat` is the entry's place in the roster, which is its seat in game 1 only, since later
    // games rotate the players.
    seats.push_back({{"seat", i + 1},
                     {"name", e.name},
                     {"kind", kindName(e.kind, e.level)},
                     {"wins", e.wins},
                     {"share", e.share.share},
                     {"shareLow", e.share.low},
                     {"shareHigh", e.share.high},
                     {"meanRank", e.meanRank},
                     {"meanWealth", e.meanWealth}});
  }
  Json kinds = Json::array();
  for (const KindTotals& k : result.kinds) {
    kinds.push_back({{"kind", kindName(k.kind, k.level)},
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
  // The key is present only when there were Expert decisions, so a reader must allow for its
  // absence. Times stay in seconds here, unlike in the text report.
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
