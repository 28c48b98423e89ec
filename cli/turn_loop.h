// The posted-message loop of a program without a window: each message runs
// through dispatchPosted, one at a time in the order they were posted, as
// the window's message loop does. It can also describe each computer turn in
// one line (describeTurn).
#pragma once

#include <functional>
#include <string>

#include "cli_hooks.h"
#include "engine/game.h"
#include "engine/turn_log.h"

namespace ardovance::cli {

class TurnLoop {
 public:
  TurnLoop(Game& game, CliHooks& hooks) : m_game(game), m_hooks(hooks) {}

  // Called with each computer turn's line; leave empty for no log.
  std::function<void(const std::string&)> onTurnLine;

  enum class Ran { Nothing, EndTurnActed, EndTurnRefused, ComputerTurn };

  // Runs the message at the front of the queue.
  Ran runOne();

  // The End Turn command: refused at once (through the hooks) unless the
  // human to move may end the turn; else runs the queue up to and including
  // the end of turn it posted. Returns whether the turn ended.
  bool endTurnCommand();
  // Runs until one computer turn has run and its EndTurn after it;
  // false when no computer turn was waiting.
  bool oneComputerTurn();
  // Runs until nothing is queued: a human is to move or the game is over.
  void untilHumanOrOver();

 private:
  void runComputerTurn(Posted message);

  Game& m_game;
  CliHooks& m_hooks;
};

}  // namespace ardovance::cli
