/*
 * Prepares games for the benchmarks: it starts a seeded game of computers only, loads a saved
 * position after checking that a computer is to move, and plays one turn from a restored state and
 * random seed.
 */
#include "fixture.h"

#include "computer/computer_turn.h"
#include "engine/new_game.h"
#include "savegame/saved_game.h"

namespace ardovance::bench {

std::string fixturePath(const std::string& name, const std::string& folder) {
  return (folder.empty() ? std::string(ARDOVANCE_FIXTURES) : folder) + "/" + name + ".ard";
}

void startFixtureGame(Game& game, const FixtureLayout& layout, std::uint64_t seed) {
  GameState& s = game.state;
  s.options.columnCount = layout.columns;
  s.options.rowCount = layout.rows;
  s.options.chitsPerHand = layout.chits;
  s.options.blanksOn = false;
  // Seats past layout.players stay None. With allSmart off, odd lines are Smart, so four players
  // sit as Smart, Dumb, Smart, Dumb.
  for (int line = 1; line <= maxPlayers; ++line) {
    PlayerKind kind = PlayerKind::None;
    if (line <= layout.players)
      kind = layout.allSmart || line % 2 == 1 ? PlayerKind::Smart : PlayerKind::Dumb;
    s.roster[line] = {kind, "Cpu" + std::to_string(line)};
  }
  // Seeded before newGame, so that what it draws follows from the seed.
  game.random.seed(seed);
  newGame(game);
}

bool loadFixture(Game& game, const std::string& name, std::string& why, const std::string& folder) {
  const std::string path = fixturePath(name, folder);
  LoadDetail detail;
  if (loadGameFrom(game, path, &detail) != LoadResult::Loaded) {
    why = "cannot load " + path + ": line " + std::to_string(detail.line) + " " + detail.what;
    return false;
  }
  // noGame is tested first, so current() is asked only of a running game.
  if (game.state.noGame || !game.state.current().isComputer || game.state.placedThisTurn) {
    why = path + " is not a computer's turn to play";
    return false;
  }
  return true;
}

void playTurnFrom(Game& game, ScriptedHooks& hooks, const GameState& position, RivalSearch search) {
  game.state = position;
  game.random.seed(turnSeed);
  hooks.posted.clear();
  computerTurn(game, search);
}

}  // namespace ardovance::bench
