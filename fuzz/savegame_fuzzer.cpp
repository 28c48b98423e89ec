// Feeds arbitrary bytes to the saved-game reader, starting each time from a
// game in progress, and stops on any state the program could be left in that
// is not sound: a loaded game the rules cannot handle, a failed load that did
// not end the game, a "not a game" that changed it, or a state whose own file
// the program cannot read back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/new_game.h"
#include "savegame/load_checks.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"

namespace {

using namespace ardovance;

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "savegame_fuzzer: %s\n", what);
  std::abort();
}

const GameState& startingGame() {
  static const GameState state = [] {
    NullHooks hooks;
    Game game(hooks);
    game.random.seed(1);
    newGame(game);
    return game.state;
  }();
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.random.seed(2);
  game.state = startingGame();
  const std::string before = savedGameText(game.state);

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const LoadResult result = loadGameFromText(game, input);
  const GameState& s = game.state;

  require(!loadedGameFault(s), "the state left is not fit to play");
  switch (result) {
    case LoadResult::Loaded:
      require(hooks.messages.empty(), "a loaded game showed a message");
      break;
    case LoadResult::NotAGame:
      if (hooks.messages.size() == 1) {
        require(savedGameText(s) == before, "\"not a game\" changed the game");
      } else {
        require(s.noGame, "an unreadable first line left the game going");
      }
      break;
    case LoadResult::Aborted:
    case LoadResult::IoError:
      require(s.noGame, "a failed load left a game in progress");
      require(!hooks.messages.empty(), "a failed load showed nothing");
      break;
    case LoadResult::Cancelled:
      require(false, "a load from memory was cancelled");
      break;
  }

  // Whatever the program holds now, it can save and read back unchanged.
  const std::string text = savedGameText(s);
  ScriptedHooks againHooks;
  Game again(againHooks);
  require(loadGameFromText(again, text) == LoadResult::Loaded, "its own file was refused");
  require(savedGameText(again.state) == text, "its own file read back differently");
  return 0;
}
