// The turn log's source: it follows the game in the window and writes one
// line per finished turn in the words of describeTurn, from the same three
// moments the command line reads. A computer's turn is taken before it runs,
// at the first pump that finds its chit placed, and when it returns. A
// human's turn is taken when it begins, once the chit is placed or
// discarded, and when End Turn ends it. A turn first met after its
// placement (a game saved then) is not described.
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
  // After every engine call and at every pump of a computer turn.
  void observe(const GameState& state);

  // Around the computer turn message, when it will play.
  void computerTurnStarting(const GameState& state);
  void computerTurnDone(const GameState& state);
  // Around the end of turn message; `acted` is whether the turn ended.
  void endTurnStarting(const GameState& state);
  void endTurnDone(bool acted);

 private:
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
  std::unique_ptr<GameState> m_ending;
  bool m_computerTurn = false;
};

}  // namespace ardovance::ui
