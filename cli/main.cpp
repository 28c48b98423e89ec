// ardovance-cli: plays, inspects, replays and measures games without a
// window. The engine runs exactly as under the window: through the hooks,
// with the posted turn messages run by the turn queue.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <thread>
#include <variant>

#include "actions.h"
#include "arguments.h"
#include "bench.h"
#include "computer/expert_player.h"
#include "engine/money.h"
#include "hint_steadiness.h"
#include "join.h"
#include "savegame/open_file.h"
#include "savegame/saved_game.h"
#include "self_play.h"
#include "state_report.h"
#include "tournament.h"

using namespace ardovance;
using namespace ardovance::cli;
using Json = nlohmann::ordered_json;

namespace {

// Shown under the general help. It must be kept in step with the exit constants the commands
// return.
constexpr const char* exitStatusHelp =
    "Exit status: 0 done; 1 a game file could not be loaded or saved, or a shard file could not "
    "be read; 2 bad arguments; "
    "3 an action was refused or could not run, or a seat's code or token was refused; 4 the "
    "server could not be reached, or the line dropped.";

// Shared by the commands that take a roster; each adds its own default and any limit to computers.
constexpr const char* playersHelp =
    "Up to six roster lines Name:kind, separated by commas; kind is none, human, dumb, smart, "
    "expert, expert-quick (a faster, weaker Expert) or expert1 (the reference Expert, for "
    "measuring)";

// CLI11 would read "-1" as the largest unsigned number, and a number past
// 64 bits as some other one.
std::string seedCheck(const std::string& value) {
  std::uint64_t seed = 0;
  const char* end = value.data() + value.size();
  // For an unsigned number from_chars takes no sign and no leading space and reports overflow.
  // "-1" fails at once, "12x" stops short of the end, and 18446744073709551616 is out of range. An
  // empty result tells CLI11 the value is good.
  const auto [stop, error] = std::from_chars(value.data(), end, seed);
  if (value.empty() || error != std::errc() || stop != end) {
    return "a seed is a number of 0 or more, at most 18446744073709551615, not " + value;
  }
  return {};
}

// Prints the reason and returns the status, so a command can refuse in a single return statement.
int badArguments(const std::string& why) {
  std::cerr << "ardovance-cli: " << why << '\n';
  return exitBadArguments;
}

std::optional<std::uint64_t> seedOf(CLI::Option* option, std::uint64_t value) {
  // Whether the option was given decides, not its value: --seed 0 is a real seed, while no --seed
  // passes none on to the new game.
  if (option->count() == 0) return std::nullopt;
  return value;
}

// The clock's seed for a tournament without --seed, printed so it can be replayed.
std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A run of many games: the threads asked for, else every core.
int threadsWanted(const CLI::Option* option, int threads) {
  if (option->count() > 0) return threads;
  // hardware_concurrency may return 0 when the number is unknown, so at least one thread is used.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The Expert's budget, for the commands that play Experts; unset, each
// level plays at its default.
void addExpertBudget(CLI::App& app, ExpertBudget& budget) {
  // The options write straight into the budget passed in, which must still exist when the
  // arguments are parsed. What is not given keeps the value already there.
  app.add_option("--expert-deals", budget.deals,
                 "Simulations of each Expert candidate in the first pass, as the reference "
                 "Expert (expert1) plays; the other levels take a multiple of them")
      ->check(CLI::Range(1, 10000));
  app.add_option("--expert-rounds", budget.horizonRounds,
                 "Rounds of play in each Expert simulation, as expert1 plays; the other "
                 "levels play two thirds of them")
      ->check(CLI::Range(1, 10000));
  app.add_option("--expert-passes", budget.passes,
                 "Passes of the Expert search, each halving its candidates")
      ->check(CLI::Range(1, 20));
}

// Bytes that are not UTF-8 (a name from a file) are replaced, not refused.
void printJson(const Json& doc) {
  std::cout << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// A save that failed says where and why, as a failed load does.
bool save(Game& game, const ScriptedHooks& hooks, const std::string& path, bool json) {
  // Only messages added by this save explain its failure. If 3 were there before and the save adds
  // one, the loop starts at index 3 and leaves the game's earlier messages out.
  const std::size_t shown = hooks.messages.size();
  if (saveGameTo(game, path)) return true;
  std::string why;
  for (std::size_t i = shown; i < hooks.messages.size(); ++i) {
    why += (why.empty() ? "" : ", ") + hooks.messages[i].text;
  }
  // With --json the line goes to the error stream, as standard output must hold nothing but the
  // document.
  const std::string line = printable("stopped: " + path + " could not be saved (" + why + ")");
  (json ? std::cerr : std::cout) << line << '\n';
  return false;
}

// `--save` names a file when it is given at all.
bool emptySave(CLI::Option* option, const std::string& path) {
  // Without this check, --save with an empty name would look the same as no --save, and the game
  // would go unsaved without a word.
  return option->count() > 0 && path.empty();
}

// The board's fields come first and the shown messages are merged in; on an equal key the later
// one would win.
Json gameJson(const Game& game, const ScriptedHooks& hooks) {
  Json doc = stateJson(game.state);
  doc.update(shownJson(hooks));
  return doc;
}

// Loads a saved game for run and show; prints why when it cannot.
bool load(Game& game, const std::string& path, bool json, const ScriptedHooks& hooks) {
  // The detail may hold a line number with a reason, a reason alone or neither, and the text grows
  // to match.
  LoadDetail detail;
  if (loadGameFrom(game, path, &detail) == LoadResult::Loaded) return true;
  std::string why = path + " could not be loaded";
  if (detail.line > 0) {
    why += " (line " + std::to_string(detail.line) + ": " + detail.what + ")";
  } else if (!detail.what.empty()) {
    why += " (" + detail.what + ")";
  }
  // Unlike a failed save, a failed load still prints a document with an error key, because the
  // command has printed none yet.
  if (json) {
    Json doc = shownJson(hooks);
    doc["error"] = why;
    printJson(doc);
  } else {
    std::cout << printable("stopped: " + why) << '\n';
  }
  return false;
}

// Commands

struct NewCommand {
  OptionArgs options;
  std::string players;
  std::string save;
  std::uint64_t seed = 0;
  // Set while the arguments are described and read in run() to tell a given seed from a missing
  // one; run() must not be called before that.
  CLI::Option* seedOption = nullptr;

  int run() const {
    std::string error;
    // No --players means the default roster; otherwise the text is parsed, and an empty result
    // carries its reason in error.
    const auto roster =
        players.empty() ? std::optional(defaultRoster()) : parseRoster(players, error);
    if (!roster) return badArguments("--players: " + error);
    // The hooks are declared before the game, which is given a reference to them, and so are
    // destroyed after it.
    CliHooks hooks(&std::cout);
    auto game = std::make_unique<Game>(hooks);
    // The game's own default options are the starting point, changed by what the command line asks
    // for.
    startNewGame(*game, *roster, options.wanted(game->state.options), seedOf(seedOption, seed));
    std::cout << stateText(game->state);
    // The leading colons reach the function, which the member of the same name hides here.
    if (!::save(*game, hooks, save, false)) return exitLoadFailed;
    std::cout << printable("saved: " + save) << '\n';
    return exitDone;
  }
};

// Plays a whole game with no one at the keyboard. The game runs to its end inside run(); the
// report is printed first and the save, if any, is made last.
struct PlayCommand {
  OptionArgs options;
  std::string players;
  std::string save;
  bool log = false;
  bool json = false;
  std::uint64_t seed = 0;
  ExpertBudget budget;
  CLI::Option* seedOption = nullptr;
  CLI::Option* saveOption = nullptr;

  int run() const {
    std::string error;
    const auto roster =
        players.empty() ? std::optional(computerRoster()) : parseRoster(players, error);
    if (!roster) return badArguments("--players: " + error);
    // A person's seat is refused before anything starts, since there is nobody to make its moves.
    if (const std::string why = computerOnlyRefusal(*roster); !why.empty()) {
      return badArguments("play: " + why);
    }
    // Tested before the game is played, so that a long game is not lost to a bad name.
    if (emptySave(saveOption, save)) return badArguments("--save: a file name is needed");
    CliHooks hooks(json ? nullptr : &std::cout);
    auto game = std::make_unique<Game>(hooks);
    // The Expert is given the game's random source, so --seed governs its searches as well as the
    // game.
    ExpertPlayer expert(budget, &game->random);
    game->expertChoices = &expert;
    TurnLoop loop(*game, hooks);
    Json logLines = Json::array();
    if (log) {
      // Installed before the game starts, so the first turn is logged too. It captures local
      // variables by reference and is good only while run() lasts.
      hooks.posted.onTurnPlayed = [&](const PlayedTurn& turn) {
        if (json) {
          logLines.push_back(turn.line);
        } else {
          std::cout << printable(turn.line) << '\n';
        }
      };
    }
    startNewGame(*game, *roster, options.wanted(game->state.options), seedOf(seedOption, seed));
    const GameOutcome outcome = playOut(*game, loop);
    // With --json the log lines are gathered and go out inside the document; otherwise each was
    // printed as its turn ended.
    if (json) {
      Json doc = gameJson(*game, hooks);
      doc["turns"] = outcome.turns;
      if (log) doc["log"] = logLines;
      printJson(doc);
    } else {
      std::cout << "turns: " << outcome.turns << '\n';
    }
    // The report is already printed here, so a failed save shows in the exit status and in its own
    // message.
    if (!save.empty() && !::save(*game, hooks, save, json)) return exitLoadFailed;
    return exitDone;
  }
};

// Works on a saved position: load, apply the actions in order up to the first that fails, report,
// and save only if none failed.
struct RunCommand {
  std::string file;
  std::string actions;
  std::string save;
  bool json = false;
  bool log = false;
  std::uint64_t seed = 0;
  CLI::Option* seedOption = nullptr;
  CLI::Option* saveOption = nullptr;

  int run() const {
    std::string error;
    // The whole action text is parsed before the file is opened, so a typing error changes and
    // prints nothing of the game.
    const auto parsed = parseActions(actions, error);
    if (!parsed) return badArguments("--do: " + error);
    if (emptySave(saveOption, save)) return badArguments("--save: a file name is needed");
    CliHooks hooks(json ? nullptr : &std::cout);
    auto game = std::make_unique<Game>(hooks);
    if (!load(*game, file, json, hooks)) return exitLoadFailed;
    // Seeding follows the load, so that nothing the load does to the random source can undo it.
    if (seedOption->count()) game->random.seed(seed);
    // This command has no budget options, so its Expert plays at the default budget.
    ExpertPlayer expert(defaultExpertBudget(), &game->random);
    game->expertChoices = &expert;

    TurnLoop loop(*game, hooks);
    Json logLines = Json::array();
    if (log) {
      hooks.posted.onTurnPlayed = [&](const PlayedTurn& turn) {
        if (json) {
          logLines.push_back(turn.line);
        } else {
          std::cout << printable(turn.line) << '\n';
        }
      };
    }
    // The reader posts the turn of a computer to move, which `computer` and
    // `go` then run.
    std::string stopped;
    // The actions that queued answers, in the order they were queued.
    std::vector<std::size_t> founds;
    std::vector<std::size_t> options;
    // The index of each queued answer is kept beside the hooks' own queue, because the queue holds
    // only the answer and not the action it came from.
    for (std::size_t i = 0; i < parsed->size(); ++i) {
      const Action& action = (*parsed)[i];
      if (action.kind == Action::Kind::Found) founds.push_back(i);
      if (action.kind == Action::Kind::Option) options.push_back(i);
      // An empty text means the action ran; anything else is the reason it did not, and the rest
      // of the list is left alone.
      const std::string why = runAction(*game, hooks, loop, action);
      if (why.empty()) continue;
      stopped = "action " + std::to_string(i + 1) + " '" + action.text + "': " + why;
      break;
    }
    // An answer no question took was meant for something that did not
    // happen; the first one left over names its action.
    auto unused = [&](const std::vector<std::size_t>& queued, std::size_t left) {
      if (!stopped.empty() || left == 0) return;
      // Answers are used from the front, so those left are the last ones queued. With answers from
      // actions at index 0, 2 and 5 and two left, queued[3 - 2] is index 2, reported as action 3.
      const std::size_t i = queued[queued.size() - left];
      stopped = "action " + std::to_string(i + 1) + " '" + (*parsed)[i].text +
                "': no question asked for this answer";
    };
    // Founding answers are looked at first; once one is reported, the second call does nothing, so
    // one reason at most is shown.
    unused(founds, hooks.companyAnswers.size());
    unused(options, hooks.shareOptionAnswers.size());
    if (json) {
      Json doc = gameJson(*game, hooks);
      if (log) doc["log"] = logLines;
      if (!hooks.hints.empty()) doc["hints"] = hooks.hints;
      // The position is printed even after a stop, with the reason beside it, so the reader sees
      // how far the actions got.
      if (!stopped.empty()) doc["stopped"] = stopped;
      printJson(doc);
    } else {
      if (!stopped.empty()) std::cout << printable("stopped: " + stopped) << '\n';
      std::cout << stateText(game->state);
    }
    // Leaves before the save: a file is written only when each action ran and each queued answer
    // was used.
    if (!stopped.empty()) return exitRefused;
    if (!save.empty()) {
      if (!::save(*game, hooks, save, json)) return exitLoadFailed;
      if (!json) std::cout << printable("saved: " + save) << '\n';
    }
    return exitDone;
  }
};

// Loads and prints, and never writes to the file. Text goes to the hooks only without --json, so
// that messages do not mix with the document.
struct ShowCommand {
  std::string file;
  bool json = false;

  int run() const {
    CliHooks hooks(json ? nullptr : &std::cout);
    auto game = std::make_unique<Game>(hooks);
    if (!load(*game, file, json, hooks)) return exitLoadFailed;
    if (json) {
      printJson(gameJson(*game, hooks));
    } else {
      std::cout << stateText(game->state);
    }
    return exitDone;
  }
};

void drawProgress(int done, int total) {
  constexpr int width = 40;
  // Whole-number division rounds down: 25 of 200 games fill 25 * 40 / 200 = 5 marks and leave 35
  // spaces. A total of 0 draws a full bar instead of dividing by it.
  const int filled = total > 0 ? done * width / total : width;
  // The carriage return redraws the same line each time; only the last call ends it.
  std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(filled, '#').c_str(),
               std::string(width - filled, ' ').c_str(), done, total);
  if (done == total) std::fprintf(stderr, "\n");
  std::fflush(stderr);
}

// Gathers a setup from the arguments, and measureHintSteadiness does the work. The rules for seed
// and threads are those of the tournament.
struct HintsCommand {
  OptionArgs options;
  // The default has an Expert's seat, because advice is compared at such seats only.
  std::string players = "Expert:expert,Smart:smart";
  int games = 0;
  int threads = 0;
  std::uint64_t seed = 0;
  ExpertBudget budget;
  CLI::Option* seedOption = nullptr;
  CLI::Option* threadsOption = nullptr;

  int run() const {
    std::string error;
    const auto roster = parseRoster(players, error);
    if (!roster) return badArguments("--players: " + error);
    if (const std::string why = computerOnlyRefusal(*roster); !why.empty()) {
      return badArguments("hints: " + why);
    }
    HintSteadinessSetup setup;
    setup.roster = *roster;
    setup.options = options.wanted(GameOptions{});
    setup.games = games;
    setup.threads = threadsWanted(threadsOption, threads);
    // The seed is settled here, before the games, and handed to the text as well, so a run seeded
    // by the clock can be repeated.
    setup.seed = seedOption->count() ? seed : clockSeed();
    setup.budget = budget;
    std::cout << hintSteadinessText(measureHintSteadiness(setup), setup.seed);
    return exitDone;
  }
};

// Three jobs under one name: merging shard files, playing one shard, or playing the whole list.
// --merge is looked at first and leaves the other options unused; --shard comes next.
struct TournamentCommand {
  OptionArgs options;
  std::string players;
  int games = 0;
  int threads = 0;
  bool json = false;
  std::uint64_t seed = 0;
  std::string shard;
  std::vector<std::string> merge;
  ExpertBudget budget;
  CLI::Option* seedOption = nullptr;
  CLI::Option* threadsOption = nullptr;
  // Kept because --games cannot simply be marked as required: a merge does without it, so run()
  // tests for it later.
  CLI::Option* gamesOption = nullptr;
  CLI::Option* shardOption = nullptr;

  // "I/N" with 1 <= I <= N <= maxTournamentGames, so that stepping through
  // the games by N never overflows.
  static std::optional<std::pair<int, int>> parseShard(const std::string& text) {
    // "2/5" has its slash at 1 and gives the pair 2 and 5. "0/3" and "4/3" are out of range, and
    // "2/5x" fails because the second number must end where the text does.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    int index = 0;
    int count = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // The first number is read only up to the slash and must reach it, so "2x/5" is refused as
    // well.
    const auto first = std::from_chars(begin, begin + slash, index);
    const auto second = std::from_chars(begin + slash + 1, end, count);
    if (first.ec != std::errc() || first.ptr != begin + slash || second.ec != std::errc() ||
        second.ptr != end || count < 1 || count > maxTournamentGames || index < 1 ||
        index > count) {
      return std::nullopt;
    }
    return std::pair{index, count};
  }

  // A shard file read whole, or the exit status of its refusal.
  static std::variant<Json, int> readShard(const std::string& path) {
    // Failures to read the file give the load status, while a file that was read but is no proper
    // shard counts as a bad argument.
    auto unreadable = [&](const std::string& why) {
      std::cerr << printable("ardovance-cli: --merge: cannot read " + path + ": " + why) << '\n';
      return exitLoadFailed;
    };
    const OpenedFile file = openRegularFile(path);
    // This test comes before the one on the descriptor, so a directory or a pipe is named as such
    // and not by a system error.
    if (!file.regular) return unreadable("not a regular file");
    if (file.fd < 0) return unreadable(std::strerror(file.error));
    std::string text;
    int error = 0;
    // A size known to be too large is refused without reading. The read has the same limit, for a
    // file that turns out longer than its stated size.
    const ReadAll read = file.size > static_cast<std::int64_t>(maxShardBytes)
                             ? ReadAll::TooLong
                             : readAtMost(file.fd, maxShardBytes, text, error);
    ::close(file.fd);
    // The descriptor is closed by now on every path, so the returns below need not see to it.
    if (read == ReadAll::Failed) return unreadable(std::strerror(error));
    if (read == ReadAll::TooLong) {
      return badArguments(printable("--merge: " + path + " is larger than any shard (" +
                                    std::to_string(maxShardBytes) + " bytes)"));
    }
    std::string why;
    auto doc = parseShardText(text, why);
    if (!doc) return badArguments(printable("--merge: " + path + " " + why));
    return std::move(*doc);
  }

  // Files are read in the order given, and the first bad one ends the merge before anything is
  // printed. The paths go along with the documents, in the same order, so an error can name its
  // file.
  int runMerge() const {
    std::vector<Json> shards;
    for (const std::string& path : merge) {
      auto read = readShard(path);
      if (const int* status = std::get_if<int>(&read)) return *status;
      shards.push_back(std::move(std::get<Json>(read)));
    }
    std::string error;
    const auto merged = mergeShards(shards, merge, error);
    if (!merged) return badArguments("--merge: " + error);
    // The number of shards stands where a played tournament reports its threads.
    const int count = static_cast<int>(shards.size());
    if (json) {
      printJson(tournamentJson(merged->result, merged->seed, count));
    } else {
      std::cout << tournamentText(merged->result, merged->seed,
                                  "over " + std::to_string(count) + " shards");
    }
    return exitDone;
  }

  int run() const {
    if (!merge.empty()) return runMerge();
    // An empty --shard would otherwise pass for none, and the whole list would be played instead
    // of a part.
    if (shardOption->count() > 0 && shard.empty()) {
      return badArguments("--shard: use I/N with 1 <= I <= N, not ''");
    }
    if (gamesOption->count() == 0) return badArguments("tournament: --games is required");
    std::string error;
    const auto roster =
        players.empty() ? std::optional(computerRoster()) : parseRoster(players, error);
    if (!roster) return badArguments("--players: " + error);
    if (const std::string why = computerOnlyRefusal(*roster); !why.empty()) {
      return badArguments("tournament: " + why);
    }
    TournamentSetup setup;
    setup.roster = *roster;
    setup.options = options.wanted(GameOptions{});
    setup.games = games;
    setup.threads = threadsWanted(threadsOption, threads);
    setup.seed = seedOption->count() ? seed : clockSeed();
    setup.expertBudget = budget;

    // A shard prints its records and no totals, and does so as JSON with or without --json,
    // because --merge is what reads it.
    if (!shard.empty()) {
      const auto parsed = parseShard(shard);
      if (!parsed) {
        return badArguments(
            printable("--shard: use I/N with 1 <= I <= N <= " + std::to_string(maxTournamentGames) +
                      ", not '" + shard + "'"));
      }
      setup.shard = parsed->first;
      setup.shards = parsed->second;
      // The time is taken around the games alone and is stored with the shard. The steady clock is
      // not moved by changes to the system time.
      const auto start = std::chrono::steady_clock::now();
      std::vector<ScriptedHooks::Message> messages;
      // The empty second argument means no progress is reported for a shard.
      const auto records = playTournamentGames(setup, {}, messages);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      printJson(shardJson(setup, records, messages, seconds));
      return exitDone;
    }

    std::function<void(int)> progress;
    // The bar is drawn only if the error stream is a terminal, so a log file does not fill with
    // redrawn lines. Otherwise the function stays empty.
    if (isatty(STDERR_FILENO)) progress = [&](int done) { drawProgress(done, setup.games); };
    const TournamentResult result = runTournament(setup, progress);
    if (json) {
      printJson(tournamentJson(result, setup.seed, setup.threads));
    } else {
      std::cout << tournamentText(result, setup.seed,
                                  "on " + std::to_string(setup.threads) + " threads");
    }
    return exitDone;
  }
};

// Checks the arguments that depend on one another before a connection is opened. Unlike the other
// commands, run() is not const, as it completes the setup it was given.
struct JoinCommand {
  JoinSetup setup;
  std::string actions;
  std::string as;

  int run() {
    // The two tests are equal when both are empty or both are filled, so this refuses neither and
    // both: exactly one must be given.
    if (setup.code.empty() == setup.token.empty()) {
      return badArguments("join: give the seat's --code, or its --token to come back");
    }
    std::string error;
    // With no --do, "go" is parsed only so that the parse succeeds; the result is dropped and the
    // setup keeps an empty list.
    const auto parsed = parseActions(actions.empty() ? std::string("go") : actions, error);
    if (!parsed) return badArguments("--do: " + error);
    if (!actions.empty()) setup.actions = *parsed;
    for (const Action& action : setup.actions) {
      // The parser knows these actions, but a guest has no request for them. Left in, they would
      // reach the script's default case and end the turn.
      if (action.kind == Action::Kind::ToComputer || action.kind == Action::Kind::ToHuman ||
          action.kind == Action::Kind::Hint) {
        return badArguments("--do: action '" + action.text + "' is not a guest's to take");
      }
    }
    if (!as.empty()) {
      const std::optional<RosterLine> kind = parseKind(as);
      // A kind can parse and still be no computer, as human does, so both are tested.
      if (!kind || !isComputerKind(kind->kind)) {
        return badArguments("--as: use dumb, smart, expert, expert-quick or expert1, not '" + as +
                            "'");
      }
      setup.as = kind;
    }
    // With neither a script nor a computer, the guest would take the seat and leave it at once.
    if (actions.empty() && !setup.as) {
      return badArguments("join: give --do actions, or --as a computer to play the seat");
    }
    return runJoin(setup, std::cout, std::cerr);
  }
};

// The signature, games and turns describe the play itself, while the time depends on the machine
// and is printed apart from them.
int runBenchCommand() {
  const BenchResult result = runBench();
  std::cout << "bench: " << result.signature << '\n';
  std::cout << "games: " << result.games << ", turns: " << result.turns << '\n';
  std::cout << "time: " << fixedText(result.seconds, 2) << " s\n";
  return exitDone;
}

}  // namespace

namespace {

// Describes each command, parses once and runs the one that was named. The command objects live in
// this frame because the options write into their members while parsing, and run() reads them
// afterwards.
int runMain(int argc, char** argv) {
  CLI::App app{
      "Ardovance without a window: new games, self-play, scripted play, "
      "tournaments and a reproducible bench."};
  app.footer(exitStatusHelp);
  app.set_version_flag("--version", std::string("ardovance-cli ") + ARDOVANCE_VERSION,
                       "Print the version and exit");
  // Exactly one command must be named; none at all is a parse error, handled below with the
  // others.
  app.require_subcommand(1);

  NewCommand newCommand;
  CLI::App* newApp = app.add_subcommand("new", "Start a new game and save it before any turn");
  newCommand.options.addTo(*newApp);
  newApp->add_option("--players", newCommand.players,
                     std::string(playersHelp) + " (default: Player1:human,Player2:human)");
  // The returned option is kept so that run() can see whether a seed was given.
  newCommand.seedOption =
      newApp->add_option("--seed", newCommand.seed, "Deterministic random source from this seed")
          ->check(seedCheck);
  newApp->add_option("--save", newCommand.save, "The saved game to write")->required();

  PlayCommand play;
  CLI::App* playApp = app.add_subcommand(
      "play", "Play a new game of computer players to its end and print the final ranking");
  play.options.addTo(*playApp);
  playApp->add_option(
      "--players", play.players,
      std::string(playersHelp) + "; computers only (default: Player1:smart,Player2:smart)");
  play.seedOption =
      playApp->add_option("--seed", play.seed, "Deterministic random source from this seed")
          ->check(seedCheck);
  play.saveOption = playApp->add_option("--save", play.save, "Save the finished game here");
  playApp->add_flag("--log", play.log, "One line per turn: chit, company, shares traded");
  playApp->add_flag("--json", play.json, "Print one JSON document");
  addExpertBudget(*playApp, play.budget);

  RunCommand run;
  CLI::App* runApp = app.add_subcommand(
      "run", "Load a saved game, apply actions for the player to move, print the result");
  runApp->add_option("FILE", run.file, "The saved game")->required();
  runApp->add_option(
      "--do", run.actions,
      "Actions separated by semicolons: place SLOT [SQUARE], discard SLOT, "
      "buy COMPANY COUNT, sell COMPANY COUNT, sellall, end, computer, go, "
      "found COMPANY, option sell|trade|keep, tocomputer, tohuman, hint (the Expert's "
      "advice for the player to move), undo, redo (a step of this turn)");
  run.seedOption =
      runApp->add_option("--seed", run.seed, "Deterministic random source from this seed")
          ->check(seedCheck);
  run.saveOption = runApp->add_option("--save", run.save, "Save the game here if every action ran");
  runApp->add_flag("--log", run.log, "One line per computer turn");
  runApp->add_flag("--json", run.json, "Print one JSON document");

  ShowCommand show;
  CLI::App* showApp = app.add_subcommand("show", "Print a saved game");
  showApp->add_option("FILE", show.file, "The saved game")->required();
  showApp->add_flag("--json", show.json, "Print one JSON document");

  TournamentCommand tournament;
  CLI::App* tournamentApp = app.add_subcommand(
      "tournament", "Play many seeded games of computers and total them by seat");
  tournament.options.addTo(*tournamentApp);
  tournamentApp->add_option(
      "--players", tournament.players,
      std::string(playersHelp) + "; computers only (default: Player1:smart,Player2:smart)");
  tournament.gamesOption =
      tournamentApp->add_option("--games", tournament.games, "Number of games (required)")
          ->check(CLI::Range(1, maxTournamentGames));
  // The range applies to a given value only. The member's initial 0 is never used as a thread
  // count, since threadsWanted replaces it when the option is missing.
  tournament.threadsOption =
      tournamentApp->add_option("--threads", tournament.threads, "Threads (default: all cores)")
          ->check(CLI::Range(1, 256));
  tournament.seedOption = tournamentApp
                              ->add_option("--seed", tournament.seed,
                                           "Seed of the tournament; game i is seeded from it and i")
                              ->check(seedCheck);
  tournamentApp->add_flag("--json", tournament.json, "Print one JSON document");
  tournament.shardOption =
      tournamentApp
          ->add_option("--shard", tournament.shard,
                       "Play only games I, I+N, I+2N, ... of the list and print them as "
                       "JSON for --merge")
          ->type_name("I/N");
  // The member is a vector, so one --merge can be followed by several files.
  tournamentApp
      ->add_option("--merge", tournament.merge,
                   "Total the shards in these files as one run of the whole list would")
      ->type_name("FILE...");
  addExpertBudget(*tournamentApp, tournament.budget);

  HintsCommand hints;
  CLI::App* hintsApp = app.add_subcommand(
      "hints",
      "Play seeded games and count how often the Hint's trade advice at an Expert's seat "
      "reverses its advice of that seat's turn before");
  hints.options.addTo(*hintsApp);
  hintsApp->add_option("--players", hints.players,
                       std::string(playersHelp) +
                           "; computers only, the hints asked at every Expert's seat "
                           "(default: Expert:expert,Smart:smart)");
  // Required by the parser itself here, as this command has no way to run without playing.
  hintsApp->add_option("--games", hints.games, "Number of games (required)")
      ->required()
      ->check(CLI::Range(1, maxTournamentGames));
  hints.threadsOption =
      hintsApp->add_option("--threads", hints.threads, "Threads (default: all cores)")
          ->check(CLI::Range(1, 256));
  hints.seedOption =
      hintsApp->add_option("--seed", hints.seed, "Seed; game i is seeded from it and i")
          ->check(seedCheck);
  addExpertBudget(*hintsApp, hints.budget);

  JoinCommand join;
  CLI::App* joinApp = app.add_subcommand(
      "join",
      "Take a seat at a table of an ardovance-server and play it from actions or by a "
      "computer, to the game's end; print the final ranking");
  joinApp->add_option("URL", join.setup.url, "The server's address, as ws://127.0.0.1:22155")
      ->required();
  joinApp->add_option("--code", join.setup.code, "The seat's join code");
  joinApp->add_option("--token", join.setup.token,
                      "The seat's token, printed when the code was taken, to come back");
  joinApp->add_option("--do", join.actions,
                      "Actions as run takes them, each waiting for this seat's turn: place "
                      "SLOT [SQUARE], discard SLOT, buy COMPANY COUNT, sell COMPANY COUNT, "
                      "sellall, end, go (wait for the next turn), found COMPANY, option "
                      "sell|trade|keep, undo, redo");
  joinApp->add_option("--as", join.as,
                      "A computer plays the seat (after the actions): dumb, smart, expert, "
                      "expert-quick or expert1");
  // The upper limit also keeps the sum in range: the guest turns seconds into milliseconds, and
  // 3600 becomes 3600000, well within an int.
  joinApp
      ->add_option("--connect-timeout", join.setup.connectSeconds,
                   "Seconds to wait for the server to answer (default 10)")
      ->check(CLI::Range(1, 3600));
  joinApp->add_flag("--log", join.setup.log, "One line per computer turn");
  joinApp->add_flag("--json", join.setup.json, "Print one JSON document");
  addExpertBudget(*joinApp, join.setup.budget);

  CLI::App* benchApp = app.add_subcommand(
      "bench", "Play a fixed list of seeded games; print their signature and the time taken");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version through this exception too. exit() prints what is due and
    // gives 0 for those; its various codes for real errors all become the one status for bad
    // arguments.
    const int status = app.exit(e);
    return status == 0 ? exitDone : exitBadArguments;
  }

  if (newApp->parsed()) return newCommand.run();
  if (playApp->parsed()) return play.run();
  if (runApp->parsed()) return run.run();
  if (showApp->parsed()) return show.run();
  if (tournamentApp->parsed()) return tournament.run();
  if (hintsApp->parsed()) return hints.run();
  if (benchApp->parsed()) return runBenchCommand();
  if (joinApp->parsed()) return join.run();
  // The parser has already insisted on a command, so this is just the value for a command added
  // above but not dispatched here.
  return exitBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails the write, which the save reports and
  // cleans up after, instead of killing the tool halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  // Nothing thrown gets past main: the failure is printed and a status returned, so the
  // destructors on the way out run and a calling script sees an ordinary exit.
  try {
    return runMain(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "ardovance-cli: " << printable(e.what()) << '\n';
  } catch (...) {
    std::cerr << "ardovance-cli: an unexpected failure\n";
  }
  // Reached only after a catch, as the normal path returned above.
  return exitRefused;
}
