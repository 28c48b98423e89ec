// Feeds arbitrary bytes to the saved-game reader, starting each time from a
// game in progress, and stops on any state the program could be left in that
// is not sound: a loaded game the rules cannot handle, a failed load that did
// not end the game, a "not a game" that changed it, or a state whose own file
// the program cannot read back unchanged. A game that loads is then played on
// for a few turns (computers by their own rules, humans placing their first
// chit and buying all they may), checked after every placement and every
// turn, and saved and read back: a file that loads must be a game the program
// can play and save. The fuzzer takes the environment's locale, as the
// window does, so a run under LC_ALL=de_DE.UTF-8 reads and writes every file
// under a decimal comma.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "computer/computer_turn.h"
#include "engine/consistency.h"
#include "engine/new_game.h"
#include "engine/placement.h"
#include "engine/trading.h"
#include "engine/turns.h"
#include "savegame/load_checks.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"

namespace {

using namespace ardovance;

// Enough turns to reach refills, blocking, mergers and the end of the pool
// on the small positions the fuzzer makes, few enough for thousands of runs
// a second.
constexpr int turnsPlayed = 12;

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "savegame_fuzzer: %s\n", what);
  std::abort();
}

void requireSound(const GameState& s, const char* where) {
  if (const auto fault = checkConsistency(s)) {
    std::fprintf(stderr, "savegame_fuzzer: %s: %s\n", where, fault->c_str());
    std::abort();
  }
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

// The first free square, for a blank.
std::string openSquare(const GameState& s) {
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (s.pool.squareStatus[c][r] == squareOpen && s.code(c, r) == emptySquare) {
        return squareName(c, r);
      }
    }
  }
  return "";
}

// A human places the first chit it can (else discards), then buys as many
// shares of the first open company as the quote allows.
void humanTurn(Game& game, ScriptedHooks& hooks) {
  GameState& s = game.state;
  bool placed = false;
  for (int i = 1; i <= s.options.chitsPerHand && !placed; ++i) {
    const Chit& chit = s.current().hand[i];
    if (!chit.inHand) continue;
    hooks.companyAnswers = {1, 2, 3, 4, 5, 6, 7, 8};
    placed = requestPlaceChit(game, i, chit.isBlank() ? openSquare(s) : "");
  }
  if (!placed) {
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      if (s.current().hand[i].inHand || s.current().hand[i].blocked) hooks.chitAnswers = {i};
    }
    discardChit(game);
  }
  if (s.noGame) return;
  requireSound(s, "after a human placement");
  const TradeQuotes quotes = buildTradeQuotes(s);
  for (int k = 1; k <= companyCount; ++k) {
    if (!quotes[k].open) continue;
    hooks.tradeAnswers = {{k, quotes[k].maxBuy}};
    tradeShares(game, 'A', 27);
    break;
  }
}

void playOn(Game& game, ScriptedHooks& hooks) {
  GameState& s = game.state;
  hooks.onPump = [&] {
    if (s.placedThisTurn && !s.drawingSuspended) requireSound(s, "after a computer placement");
  };
  for (int turn = 0; turn < turnsPlayed && !s.noGame; ++turn) {
    if (!s.placedThisTurn) {
      if (s.current().isComputer) {
        computerTurn(game);
      } else {
        humanTurn(game, hooks);
      }
    }
    if (s.noGame) break;
    s.placedThisTurn = true;  // a hand with nothing left ends its turn all the same
    hooks.posted.clear();
    require(endTurn(game), "the end of a turn was refused");
    requireSound(s, "after a turn");
    if (const auto fault = loadedGameFault(s)) {
      std::fprintf(stderr, "savegame_fuzzer: play reached a state the reader refuses: %s\n",
                   fault->c_str());
      std::abort();
    }
  }
  hooks.onPump = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.random.seed(2);
  game.state = startingGame();
  const std::string before = savedGameText(game.state);

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const LoadResult result = loadGameFromText(game, input);
  GameState& s = game.state;

  require(!loadedGameFault(s), "the state left is not fit to play");
  switch (result) {
    case LoadResult::Loaded:
      require(hooks.messages.empty(), "a loaded game showed a message");
      if (!s.noGame) {
        requireSound(s, "after the load");
        playOn(game, hooks);
      }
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
  LoadDetail detail;
  if (loadGameFromText(again, text, &detail) != LoadResult::Loaded) {
    std::fprintf(stderr, "savegame_fuzzer: its own file was refused: line %d, %s\n", detail.line,
                 detail.what.c_str());
    std::abort();
  }
  require(savedGameText(again.state) == text, "its own file read back differently");
  return 0;
}
