#include "tournament.h"

#include <chrono>
#include <memory>
#include <thread>

#include "arguments.h"
#include "computer/expert_player.h"
#include "self_play.h"

namespace ardovance::cli {

namespace {

struct PlayedGame {
  GameOutcome outcome;
  std::vector<std::string> names;
  std::vector<PlayerKind> kinds;
  std::vector<ScriptedHooks::Message> messages;
};

PlayedGame playOne(const TournamentSetup& setup, int index) {
  CliHooks hooks(nullptr);
  auto game = std::make_unique<Game>(hooks);
  ExpertPlayer expert(setup.expertBudget, &game->random);
  game->expertChoices = &expert;
  TurnLoop loop(*game, hooks);
  startNewGame(*game, setup.roster, setup.options, gameSeed(setup.seed, index));
  PlayedGame played;
  played.outcome = playOut(*game, loop);
  for (int p = 1; p <= game->state.playerCount; ++p) {
    played.names.push_back(game->state.players[p].name);
    played.kinds.push_back(game->state.players[p].kind);
  }
  played.messages = hooks.messages;
  return played;
}

}  // namespace

TournamentResult runTournament(const TournamentSetup& setup,
                               const std::function<void(int done)>& progress) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<PlayedGame> played(setup.games);
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  auto worker = [&] {
    for (int i = next++; i < setup.games; i = next++) {
      played[i] = playOne(setup, i);
      ++done;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < setup.threads; ++t) threads.emplace_back(worker);
  while (done.load() < setup.games) {
    if (progress) progress(done.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (std::thread& thread : threads) thread.join();
  if (progress) progress(setup.games);

  // Totals in game order, so the sums are the same whatever the thread count.
  TournamentResult result;
  const PlayedGame& first = played.front();
  result.firstGameMessages = first.messages;
  for (std::size_t seat = 0; seat < first.names.size(); ++seat) {
    result.seats.push_back({first.names[seat], first.kinds[seat], 0.0, 0.0, 0.0});
  }
  for (const PlayedGame& game : played) {
    result.turns += game.outcome.turns;
    int winners = 0;
    for (std::size_t seat = 1; seat <= result.seats.size(); ++seat) {
      winners += game.outcome.rank[seat] == 1 ? 1 : 0;
    }
    for (std::size_t seat = 1; seat <= result.seats.size(); ++seat) {
      SeatTotals& totals = result.seats[seat - 1];
      if (game.outcome.rank[seat] == 1) totals.wins += 1.0 / winners;
      totals.meanRank += game.outcome.rank[seat];
      totals.meanWealth += game.outcome.wealth[seat];
    }
  }
  for (SeatTotals& totals : result.seats) {
    totals.meanRank /= setup.games;
    totals.meanWealth /= setup.games;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace ardovance::cli
