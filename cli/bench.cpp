/*
 * Plays a fixed list of computer games to their end and chains a hash of each final state into one
 * signature. For each board and player count, runBench starts a seeded game, lets playOut finish
 * it, and passes canonicalState's text to fnv1a together with the hash so far. The order of the
 * games therefore counts as much as their results. The time measured includes setting up and
 * hashing.
 */
#include "bench.h"

#include <chrono>
#include <cstdio>
#include <iterator>
#include <locale>
#include <memory>
#include <sstream>

#include "arguments.h"
#include "engine/money.h"
#include "self_play.h"

namespace ardovance::cli {

namespace {

struct Board {
  int columns;
  int rows;
};

// Small, default and largest boards, each with one to six players.
constexpr Board benchBoards[] = {{12, 12}, {15, 12}, {26, 26}};
// Hand sizes the games cycle through: the default, the largest, a small one.
constexpr int benchChits[] = {5, 14, 3};
// Roster lines count from 1, so entry 0 is a filler; there must be a name for every line up to
// maxPlayers.
constexpr const char* seatNames[] = {"", "Ann", "Bob", "Cy", "Di", "Ed", "Flo"};

// Seats alternate between Smart and Dumb, starting from a different kind in
// each game so that both kinds move first.
Roster benchRoster(int players, int game) {
  Roster roster = defaultRoster();
  for (int line = 1; line <= maxPlayers; ++line) {
    roster[line].name = seatNames[line];
    roster[line].kind = PlayerKind::None;
    if (line <= players) {
      roster[line].kind = (line + game) % 2 == 0 ? PlayerKind::Smart : PlayerKind::Dumb;
    }
  }
  return roster;
}

}  // namespace

std::uint64_t fnv1a(const std::string& text, std::uint64_t hash) {
  // Reading bytes as unsigned keeps those above 127 from being sign-extended into the high bits of
  // the hash. The multiplication is meant to wrap at 64 bits.
  for (const unsigned char ch : text) {
    hash ^= ch;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// The order of fields and the separators are hashed as well, so any change to this layout changes
// the signature even when play is the same.
std::string canonicalState(const GameState& s) {
  std::ostringstream out;
  out.imbue(std::locale::classic());  // never a program's global locale's separators
  out << s.options.columnCount << ' ' << s.options.rowCount << ' ' << s.options.chitsPerHand
      << '\n';
  for (int r = 0; r < s.options.rowCount; ++r) {
    for (int c = 0; c < s.options.columnCount; ++c) out << static_cast<int>(s.code(c, r)) << ' ';
    out << '\n';
  }
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    out << player.name << ' ' << fixedText(player.cash, 6);
    for (int k = 1; k <= companyCount; ++k) out << ' ' << player.shares[k];
    // Slots no longer in the hand are written too, marked '-'.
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
  int game = 0;
  for (const Board& board : benchBoards) {
    // The game number runs on across boards and picks both hand size and seed. Two players on the
    // third board are game 13: 13 % 3 is 1, so 14 chits, with seed 1013.
    for (int players = 1; players <= maxPlayers; ++players, ++game) {
      GameOptions options;
      options.columnCount = board.columns;
      options.rowCount = board.rows;
      options.chitsPerHand = benchChits[game % std::size(benchChits)];
      options.blanksOn = false;
      CliHooks hooks(nullptr);
      auto played = std::make_unique<Game>(hooks);
      TurnLoop loop(*played, hooks);
      startNewGame(*played, benchRoster(players, game), options, 1000 + game);
      const GameOutcome outcome = playOut(*played, loop);
      result.signature = fnv1a(canonicalState(played->state), result.signature);
      result.turns += outcome.turns;
      ++result.games;
    }
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace ardovance::cli
