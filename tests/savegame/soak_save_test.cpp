// Every position that real play reaches saves to a file that loads back as
// the same game: the seeded games of computers of the soak tests, saved and
// read back before every posted message.
#include <gtest/gtest.h>

#include "engine/new_game.h"
#include "saved_file.h"
#include "scripted/posted_queue.h"
#include "support/soak_games.h"

namespace ardovance {
namespace {

#ifdef ARDOVANCE_SANITIZED
constexpr int soakGames = 15;
#else
constexpr int soakGames = 120;
#endif

TEST(SoakSave, EveryPositionOfTheSoakGamesLoadsBackUnchanged) {
  for (std::uint64_t seed = 1; seed <= soakGames; ++seed) {
    const testing::Options o = testing::randomOptions(seed);
    SCOPED_TRACE(testing::describe(o, seed));
    ScriptedHooks hooks;
    Game game(hooks);
    testing::prepareSoakGame(game, o, seed);
    newGame(game);
    std::string fault;
    long messages = 0;
    const long cap =
        4L * (o.options.columnCount * o.options.rowCount + o.options.chitsPerHand * maxPlayers) +
        100;
    runPostedMessages(game, hooks, [&] {
      const std::string text = savedGameText(game.state);
      ScriptedHooks loadHooks;
      Game loaded(loadHooks);
      LoadDetail detail;
      if (loadGameFromText(loaded, text, &detail) != LoadResult::Loaded) {
        fault = "refused after " + std::to_string(messages) + " messages: " + detail.what;
      } else if (savedGameText(loaded.state) != text) {
        fault = "read back differently after " + std::to_string(messages) + " messages";
      }
      return !fault.empty() || ++messages > cap;
    });
    EXPECT_EQ(fault, "");
    EXPECT_TRUE(game.state.noGame);
  }
}

}  // namespace
}  // namespace ardovance
