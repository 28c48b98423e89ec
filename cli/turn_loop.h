// The command line's turn commands over the hooks' turn queue: End Turn, one
// computer turn, everything until a human is to move. Each computer turn's
// line comes from the queue (onTurnPlayed).
#pragma once

#include "cli_hooks.h"
#include "engine/game.h"

namespace ardovance::cli {

class TurnLoop {
 public:
  TurnLoop(Game& game, CliHooks& hooks) : m_game(game), m_hooks(hooks) {}

  // A message dropped as stale counts as refused (an end of turn) or as run
  // (a computer turn), the way the commands below read them.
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
  Game& m_game;
  CliHooks& m_hooks;
};

}  // namespace ardovance::cli
