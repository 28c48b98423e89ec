// Writes the benchmark positions to bench/fixtures.
//
// A played fixture is the late-game computer turn (from two thirds of the
// game on) that takes the plain rival search longest among a few seeded
// games. The choice rests on timing and may differ between runs; the files,
// once written, are what the benchmarks use.
//
// Games of computers crowd their companies together, and the plain search
// stops at the first rival within 2.0, so even their costliest turns are
// cheap for it. The spread fixture is the turn the plain search was slowest
// at: a late game on the largest board laid out square by square, each
// company a band two rows deep (rows 1-2, 5-6, ...; the last band shared by
// two companies) with holes where chits were discarded, bands three rows
// apart, the rows between them mostly discarded. The player to move leads
// every company and holds fourteen chits that would grow one toward the next
// band, so each chit costs two searches of a large company with no rival
// within 2.0. Holdings, cash and the other hands are drawn from the seed;
// the position passes the game's consistency check and loads like any saved
// game.
//
// Usage: ardovance-fixtures [GAMES [FOLDER]]   (default 4 games per played
// fixture, written to bench/fixtures)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/consistency.h"
#include "engine/prices.h"
#include "fixture.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"
#include "support/literal_nearest_rival.h"

namespace ardovance::bench {
namespace {

struct Position {
  GameState state;
  int finalTurns = 0;
};

// The state before every computer turn of one seeded game.
std::vector<Position> positionsOf(const FixtureLayout& layout, std::uint64_t seed) {
  ScriptedHooks hooks;
  auto game = std::make_unique<Game>(hooks);
  startFixtureGame(*game, layout, seed);
  std::vector<Position> positions;
  hooks.posted.run(*game, [&] {
    if (hooks.posted.front().message == PostedMessage::ComputerTurn)
      positions.push_back({game->state});
    return false;
  });
  for (Position& p : positions) p.finalTurns = game->state.turnsPlayed;
  return positions;
}

double secondsOfTurn(const GameState& position, RivalSearch search) {
  ScriptedHooks hooks;
  auto game = std::make_unique<Game>(hooks);
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    playTurnFrom(*game, hooks, position, search);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// Spread position

constexpr int bandPeriod = 4;  // two rows of company, two between
constexpr int sharedBandGap = 2;

int bandCompany(const GameState& s, int column, int row) {
  if (row % bandPeriod >= 2) return emptySquare;
  const int band = row / bandPeriod;
  if (band < companyCount - 2) return band + 1;
  // The last band holds the last two companies, apart by more than 2.0.
  const int half = (s.options.columnCount - sharedBandGap) / 2;
  if (column < half) return companyCount - 1;
  if (column >= half + sharedBandGap) return companyCount;
  return emptySquare;
}

void takeFromPool(GameState& s, int column, int row, std::uint8_t status) {
  s.pool.undrawn[column][row] = false;
  s.pool.squareStatus[column][row] = status;
}

Chit chitOf(int column, int row) {
  Chit chit;
  chit.letter = static_cast<char>('A' + column);
  chit.number = static_cast<std::int16_t>(row + 1);
  chit.inHand = true;
  return chit;
}

std::unique_ptr<GameState> spreadPosition(const FixtureLayout& layout) {
  ScriptedHooks hooks;
  auto game = std::make_unique<Game>(hooks);
  startFixtureGame(*game, layout, layout.firstSeed);
  GameState& s = game->state;
  Random pick(layout.firstSeed);
  const int columns = s.options.columnCount;
  const int rows = s.options.rowCount;

  int turns = 0;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      s.board[c][r].company = emptySquare;
      s.pool.undrawn[c][r] = true;
      s.pool.squareStatus[c][r] = squareOpen;
      const int company = bandCompany(s, c, r);
      const bool upperRow = r % bandPeriod == 0;
      if (company != emptySquare && !(upperRow && pick.below(8) == 0)) {
        s.board[c][r].company = static_cast<std::uint8_t>(company);
        takeFromPool(s, c, r, squarePlayed);
        ++turns;
      } else if (pick.below(4) != 0) {
        takeFromPool(s, c, r, squareDiscarded);
        ++turns;
      }
    }
  }

  // The player to move: chits just below a band, each growing its company
  // toward the band beneath, over the width of the board.
  std::vector<std::pair<int, int>> growing;
  for (int r = 2; r + 2 < rows; r += bandPeriod) {
    for (int c = 0; c < columns; ++c) {
      if (isCompany(s.code(c, r - 1)) && s.pool.undrawn[c][r]) growing.emplace_back(c, r);
    }
  }
  Player& mover = s.players[1];
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    const auto [c, r] = growing[pick.below(static_cast<int>(growing.size()))];
    if (!s.pool.undrawn[c][r]) {
      --slot;
      continue;
    }
    mover.hand[slot] = chitOf(c, r);
    takeFromPool(s, c, r, squareOpen);
  }
  for (int p = 2; p <= s.playerCount; ++p) {
    for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
      int c = 0;
      int r = 0;
      do {
        c = pick.below(columns);
        r = pick.below(rows);
      } while (!s.pool.undrawn[c][r]);
      s.players[p].hand[slot] = chitOf(c, r);
      takeFromPool(s, c, r, squareOpen);
    }
  }
  s.pool.poolCount = 0;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) s.pool.poolCount += s.pool.undrawn[c][r] ? 1 : 0;
  }

  // The mover leads every company; the share limit holds.
  for (int p = 1; p <= s.playerCount; ++p) {
    s.players[p].cash = 500 + pick.below(3000);
    for (int k = 1; k <= companyCount; ++k) {
      s.players[p].shares[k] = p == 1 ? 300 + pick.below(100) : pick.below(200);
    }
  }
  recomputePrices(s);
  s.currentPlayer = 1;
  s.turnsPlayed = turns;
  s.turnsSincePoolEmpty = 0;
  s.placedThisTurn = false;
  if (const auto fault = checkConsistency(s)) {
    std::fprintf(stderr, "%s: %s\n", layout.name, fault->c_str());
    return nullptr;
  }
  return std::make_unique<GameState>(s);
}

// Played positions

std::unique_ptr<GameState> costliestPlayed(const FixtureLayout& layout, int games) {
  double costliest = -1.0;
  std::unique_ptr<GameState> chosen;
  for (int g = 0; g < games; ++g) {
    for (const Position& p : positionsOf(layout, layout.firstSeed + g)) {
      if (3 * p.state.turnsPlayed < 2 * p.finalTurns) continue;
      const double took = secondsOfTurn(p.state, testing::literalSearch);
      if (took > costliest) {
        costliest = took;
        chosen = std::make_unique<GameState>(p.state);
      }
    }
  }
  if (!chosen) std::fprintf(stderr, "%s: no late-game position\n", layout.name);
  return chosen;
}

bool writeFixture(const FixtureLayout& layout, const GameState& state, const std::string& folder) {
  ScriptedHooks hooks;
  auto game = std::make_unique<Game>(hooks);
  game->state = state;
  if (!saveGameTo(*game, fixturePath(layout.name, folder))) return false;
  std::string why;
  auto check = std::make_unique<Game>(hooks);
  if (!loadFixture(*check, layout.name, why, folder)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  return true;
}

}  // namespace
}  // namespace ardovance::bench

int main(int argc, char** argv) {
  using namespace ardovance;
  using namespace ardovance::bench;
  const int games = argc > 1 ? std::atoi(argv[1]) : 4;
  const std::string folder = argc > 2 ? argv[2] : "";
  for (const FixtureLayout& layout : fixtureLayouts) {
    const std::unique_ptr<GameState> chosen =
        layout.spread ? spreadPosition(layout) : costliestPlayed(layout, games);
    if (!chosen || !writeFixture(layout, *chosen, folder)) return 1;
    std::printf("%s: turn %d, plain search %.3f ms, fast %.3f ms\n", layout.name,
                chosen->turnsPlayed + 1, secondsOfTurn(*chosen, testing::literalSearch) * 1e3,
                secondsOfTurn(*chosen, nearestRival) * 1e3);
  }
  return 0;
}
