// The reference Expert, `expert1`, keeps playing the moves it played when it
// was the game's only Expert: whole seeded games at its default budget,
// every position along the way folded into one number that was recorded
// from that Expert before any stronger one existed. A change that alters
// any move, any share option inside a merger or any trade changes it.
#include <gtest/gtest.h>

#include "computer/expert_player.h"
#include "engine/new_game.h"
#include "savegame/saved_game.h"
#include "scripted/posted_queue.h"
#include "scripted/scripted_hooks.h"
#include "support/soak_games.h"

namespace ardovance {
namespace {

std::uint64_t fold(std::uint64_t hash, const std::string& text) {
  for (const unsigned char ch : text) hash = (hash ^ ch) * 0x100000001b3ULL;
  return hash;
}

struct ReferenceGame {
  const char* what;
  int columns;
  int rows;
  int chits;
  std::vector<PlayerKind> kinds;
  std::uint64_t seed;
  std::uint64_t recorded;
};

// Every saved position after every turn of the game, folded in order.
std::uint64_t playedPositions(const ReferenceGame& g) {
  ScriptedHooks hooks;
  Game game(hooks);
  ExpertPlayer expert(defaultExpertBudget(), &game.random);
  game.expertChoices = &expert;
  testing::Options o;
  o.options.columnCount = g.columns;
  o.options.rowCount = g.rows;
  o.options.chitsPerHand = g.chits;
  o.kinds = g.kinds;
  testing::prepareSoakGame(game, o, g.seed);
  for (int line = 1; line <= maxPlayers; ++line) {
    if (game.state.roster[line].kind == PlayerKind::Expert) {
      game.state.roster[line].expertLevel = ExpertLevel::First;
    }
  }
  newGame(game);
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  long turns = 0;
  runPostedMessages(game, hooks, [&] {
    hash = fold(hash, savedGameText(game.state));
    return ++turns > 2000;
  });
  EXPECT_TRUE(game.state.noGame);
  EXPECT_TRUE(hooks.unanswered.empty());
  return fold(hash, savedGameText(game.state));
}

TEST(ExpertReference, PlaysTheMovesRecordedBeforeAnyStrongerExpert) {
  constexpr PlayerKind E = PlayerKind::Expert;
  constexpr PlayerKind S = PlayerKind::Smart;
  constexpr PlayerKind D = PlayerKind::Dumb;
  const ReferenceGame games[] = {
      {"heads-up against Smart, default board", 15, 12, 5, {E, S}, 31, 0x2aaa506e3863c04fULL},
      {"two of them with Smart and Dumb, 12 x 12",
       12,
       12,
       5,
       {S, E, D, E},
       32,
       0xb8b476b7c9e883a2ULL},
      {"against itself, 14 x 13, a hand of 9", 14, 13, 9, {E, E, S}, 33, 0xb3eda22cb3b8aaaeULL},
  };
  for (const ReferenceGame& g : games) {
    SCOPED_TRACE(g.what);
    EXPECT_EQ(playedPositions(g), g.recorded);
  }
}

}  // namespace
}  // namespace ardovance
