// A game in play: the state, its random source and the hooks to the window.
// Every rule takes a Game; there are no globals, so a program or a test may
// hold several games at once.
#pragma once

#include "board_masks.h"
#include "engine_hooks.h"
#include "game_state.h"
#include "random.h"
#include "undo_history.h"

namespace ardovance {

// The two choices the rules ask of a computer inside a placement, the
// company it founds and what it does with the shares of a company merged
// away, when an Expert makes them: the rules ask these only for an Expert
// player, and only while a Game holds some; every other computer, and an
// Expert with none, takes the rules' own (chooseFoundingCompany,
// tradeWorthwhile).
class ExpertChoices {
 public:
  virtual ~ExpertChoices() = default;
  // The current player founds; some company is closed.
  virtual int foundingCompany(const GameState& state) = 0;
  // `player` holds shares of `defunct`, now merged into `survivor`.
  virtual ShareOption shareOption(const GameState& state, int player, int defunct,
                                  int survivor) = 0;
};

struct Game {
  explicit Game(EngineHooks& hooks) : hooks(&hooks) {}
  // A game that starts from a copy of `state`, built as that copy rather
  // than made fresh and overwritten: a search makes one for every deal.
  Game(EngineHooks& hooks, const GameState& state) : state(state), hooks(&hooks) {}

  GameState state;
  Random random;
  EngineHooks* hooks;  // never null
  ExpertChoices* expertChoices = nullptr;
  UndoHistory undo;
  // Off for a search's copy that plays on from a shortcut the rules never
  // take (a merger finished only in part): the Debug check of each step is
  // for games the rules reach.
  bool checkedEachStep = true;
};

// Stores a square's code and redraws it unless drawing is suspended. Rule code
// changes squares only through this.
inline void SetCompany(Game& game, int column, int row, int code) {
  game.state.board[column][row].company = static_cast<std::uint8_t>(code);
  noteSquareSet(game.state, column, row);
  if (!game.state.drawingSuspended) game.hooks->drawSquare(column, row);
}

// While trial codes stand on the board (a computer trying its chits out)
// nothing is drawn; the flag is restored as it was when the scope ends.
class SuspendDrawing {
 public:
  explicit SuspendDrawing(GameState& state) : m_state(state), m_was(state.drawingSuspended) {
    state.drawingSuspended = true;
  }
  ~SuspendDrawing() { m_state.drawingSuspended = m_was; }
  SuspendDrawing(const SuspendDrawing&) = delete;
  SuspendDrawing& operator=(const SuspendDrawing&) = delete;

 private:
  GameState& m_state;
  bool m_was;
};

// Posts a turn message of the game as it is now.
inline void postMessage(Game& game, PostedMessage message) {
  game.hooks->post({message, game.state.gameSerial, std::nullopt});
}

// The game in the state is a new one: earlier turn messages become stale.
inline void beginGameSerial(GameState& state) { ++state.gameSerial; }

// The game is over (played out, or ended by the user): no game is on, and
// work queued for it becomes stale as for a new game.
inline void stopGame(GameState& state) {
  state.noGame = true;
  beginGameSerial(state);
}

// The turn being played now, to stamp a person's work with.
inline TurnStamp turnStamp(const GameState& state) { return {state.gameSerial, state.turnsPlayed}; }

// Whether the human turn `stamp` was given in is still being played: the
// same game and turn, and no computer took the seat meanwhile.
inline bool turnGoesOn(const GameState& state, const TurnStamp& stamp) {
  return !state.noGame && turnStamp(state) == stamp && !state.current().isComputer;
}

}  // namespace ardovance
