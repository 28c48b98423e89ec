#include "bench.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>

#include "arguments.h"
#include "self_play.h"

namespace ardovance::cli {

namespace {

struct BenchGame {
  int columns;
  int rows;
  int chits;
  const char* players;
  std::uint64_t seed;
};

// Few 26 x 26 games: the computer's look for rivals grows with the square of
// the board, and the whole bench should take seconds.
constexpr BenchGame benchGames[] = {
    {12, 12, 5, "Solo:smart", 1},
    {12, 12, 5, "Ann:dumb,Bob:smart", 2},
    {12, 12, 14, "A:smart,B:dumb,C:smart,D:dumb,E:smart,F:dumb", 3},
    {15, 12, 5, "Ann:smart,Bob:smart", 4},
    {15, 12, 5, "Ann:dumb,Bob:dumb,Cy:smart", 5},
    {15, 12, 3, "A:smart,B:dumb,C:smart,D:dumb", 6},
    {15, 12, 8, "A:dumb,B:smart,C:dumb,D:smart,E:dumb", 7},
    {15, 12, 5, "A:smart,B:smart,C:smart,D:smart,E:smart,F:smart", 8},
    {26, 26, 5, "Ann:smart,Bob:dumb", 9},
};

}  // namespace

std::uint64_t fnv1a(const std::string& text, std::uint64_t hash) {
  for (const unsigned char ch : text) {
    hash ^= ch;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string canonicalState(const GameState& s) {
  std::ostringstream out;
  char money[64];
  out << s.options.columnCount << ' ' << s.options.rowCount << ' ' << s.options.chitsPerHand
      << '\n';
  for (int r = 0; r < s.options.rowCount; ++r) {
    for (int c = 0; c < s.options.columnCount; ++c) out << static_cast<int>(s.code(c, r)) << ' ';
    out << '\n';
  }
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    std::snprintf(money, sizeof money, "%.6f", player.cash);
    out << player.name << ' ' << money;
    for (int k = 1; k <= companyCount; ++k) out << ' ' << player.shares[k];
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      const Chit& chit = player.hand[i];
      out << ' ' << chit.letter << chit.number << (chit.inHand ? '+' : '-')
          << (chit.blocked ? 'b' : '.');
    }
    out << '\n';
  }
  out << s.pool.poolCount << ' ' << s.turnsPlayed << ' ' << s.turnsSincePoolEmpty << ' '
      << s.currentPlayer << ' ' << s.noGame << '\n';
  return out.str();
}

BenchResult runBench() {
  const auto start = std::chrono::steady_clock::now();
  BenchResult result;
  result.signature = fnv1a("");
  for (const BenchGame& bench : benchGames) {
    std::string error;
    const auto roster = parseRoster(bench.players, error);
    GameOptions options;
    options.columnCount = bench.columns;
    options.rowCount = bench.rows;
    options.chitsPerHand = bench.chits;
    options.blanksOn = false;
    CliHooks hooks(nullptr);
    auto game = std::make_unique<Game>(hooks);
    TurnLoop loop(*game, hooks);
    startNewGame(*game, *roster, options, bench.seed);
    const GameOutcome outcome = playOut(*game, loop);
    result.signature = fnv1a(canonicalState(game->state), result.signature);
    result.turns += outcome.turns;
    ++result.games;
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace ardovance::cli
