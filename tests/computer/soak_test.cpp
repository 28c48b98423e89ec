#include <gtest/gtest.h>

#include <sstream>

#include "engine/consistency.h"
#include "engine/new_game.h"
#include "scripted/scripted_hooks.h"
#include "support/soak_games.h"

namespace ardovance {
namespace {

using testing::describe;
using testing::Options;
using testing::randomOptions;

#ifdef ARDOVANCE_SANITIZED
constexpr int soakGames = 40;
#else
constexpr int soakGames = 400;
#endif

// Checks the whole state after every placement (the computer lets messages
// run right after it) and before every posted message; at every other
// dispatch it checks that no trial code can be standing on the board.
struct SoakHooks : ScriptedHooks {
  Game* game = nullptr;
  std::string fault;
  long checks = 0;
  bool placementChecked = false;

  void pumpMessages() override {
    if (game->state.drawingSuspended) report("messages ran while drawing was suspended");
    if (game->state.placedThisTurn && !placementChecked) {
      check("after a placement");
      placementChecked = true;
    }
    ScriptedHooks::pumpMessages();
  }
  void check(const std::string& where) {
    ++checks;
    if (auto broken = checkConsistency(game->state)) report(*broken + " " + where);
  }
  void report(const std::string& what) {
    if (fault.empty()) fault = what;
  }
};

struct Outcome {
  bool ended = false;
  long messages = 0;
  std::string fault;
  GameState state;
};

// Plays one game of computers through the posted-message loop, checking the
// state before every message. A bug that loops forever hits the cap instead.
Outcome play(const Options& o, std::uint64_t seed) {
  SoakHooks hooks;
  Game game(hooks);
  hooks.game = &game;
  testing::prepareSoakGame(game, o, seed);
  newGame(game);
  const long cap =
      4L * (o.options.columnCount * o.options.rowCount + o.options.chitsPerHand * maxPlayers) + 100;
  Outcome out;
  // Every computer turn must have reached the check after its placement.
  long computerTurns = 0;
  long placements = 0;
  auto harvest = [&] {
    placements += hooks.placementChecked ? 1 : 0;
    hooks.placementChecked = false;
  };
  hooks.posted.run(game, [&] {
    hooks.check("after a turn");
    harvest();
    computerTurns += hooks.posted.front().message == PostedMessage::ComputerTurn ? 1 : 0;
    return ++out.messages > cap;
  });
  out.ended = game.state.noGame && hooks.posted.empty();
  out.fault = hooks.fault;
  if (!hooks.unanswered.empty()) out.fault += " asked " + hooks.unanswered.front();
  harvest();
  if (placements != computerTurns || placements == 0) {
    out.fault += " " + std::to_string(placements) + " placements checked in " +
                 std::to_string(computerTurns) + " turns";
  }
  out.state = game.state;
  return out;
}

TEST(ComputerSoak, SeededGamesOfComputersStaySoundAndEnd) {
  int dumbGames = 0;
  int limitGames = 0;
  for (std::uint64_t seed = 1; seed <= soakGames; ++seed) {
    const Options o = randomOptions(seed);
    SCOPED_TRACE(describe(o, seed));
    const Outcome out = play(o, seed);
    EXPECT_EQ(out.fault, "");
    EXPECT_TRUE(out.ended) << "after " << out.messages << " messages";
    dumbGames += o.kinds[0] == PlayerKind::Dumb ? 1 : 0;
    limitGames += o.options.shareLimitOn ? 1 : 0;
  }
  EXPECT_GT(dumbGames, 0);
  EXPECT_LT(dumbGames, soakGames);
  EXPECT_GT(limitGames, 0);
  EXPECT_LT(limitGames, soakGames);
}

TEST(ComputerSoak, SameSeedPlaysTheSameGame) {
  const Options o = randomOptions(3);
  const Outcome first = play(o, 3);
  const Outcome second = play(o, 3);
  ASSERT_TRUE(first.ended);
  EXPECT_EQ(first.messages, second.messages);
  EXPECT_EQ(first.state.turnsPlayed, second.state.turnsPlayed);
  for (int p = 1; p <= first.state.playerCount; ++p) {
    EXPECT_EQ(first.state.players[p].cash, second.state.players[p].cash);
    EXPECT_EQ(first.state.players[p].shares, second.state.players[p].shares);
  }
  for (int c = 0; c < o.options.columnCount; ++c) {
    for (int r = 0; r < o.options.rowCount; ++r) {
      EXPECT_EQ(first.state.code(c, r), second.state.code(c, r));
    }
  }
}

}  // namespace
}  // namespace ardovance
