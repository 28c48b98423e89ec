// A person's turn for the turn log: it follows the copies of the game the
// window is sent and writes one line per finished turn in the words of
// describeTurn, from the same three moments as a computer's turn, which the
// session describes itself. A person's turn is taken when it begins, once
// the chit is placed or discarded, and when End Turn ends it. A turn first
// met after its placement (a game saved then) is not described.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_state.h"

namespace ardovance::ui {

class TurnRecorder {
 public:
  TurnRecorder();
  ~TurnRecorder();
  TurnRecorder(const TurnRecorder&) = delete;
  TurnRecorder& operator=(const TurnRecorder&) = delete;

  // Called with each turn's line.
  std::function<void(const std::string&)> onLine;
  // With the three moments that line was written from.
  std::function<void(const GameState& before, const GameState& placed, const GameState& after)>
      onTurn;

  // Forgets the turn under way (a new game or a load) and looks again.
  void restart(const GameState& state);
  // After every step the window follows.
  void observe(const GameState& state);
  // A person's turn ended: the game as its End Turn ran.
  void turnEnded(const GameState& ending);

 private:
  // The turn under way: the game, the turns before it, and the seat, which
  // still tells two turns apart once the turn counter stops at its largest.
  struct Key {
    std::uint32_t serial = 0;
    std::int32_t turnsPlayed = -1;
    int player = 0;
    bool operator==(const Key&) const = default;
  };
  static Key keyOf(const GameState& state);
  void forget();

  Key m_key;
  std::unique_ptr<GameState> m_before;
  std::unique_ptr<GameState> m_placed;
};

}  // namespace ardovance::ui
