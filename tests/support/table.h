// A game of human players on a chosen board, with scripted answers, for the
// rule tests: hands and holdings are set by hand so a test states its position.
#pragma once

#include <string>
#include <vector>

#include "engine/new_game.h"
#include "engine/placement.h"
#include "engine/prices.h"
#include "scripted/scripted_hooks.h"
#include "support/scenario.h"

namespace ardovance::testing {

struct Table {
  ScriptedHooks hooks;
  Game game{hooks};
  GameState& s = game.state;

  explicit Table(int players = 2, int columns = 15, int rows = 12, int chits = 5) {
    game.random.seed(1234);
    s.options.columnCount = columns;
    s.options.rowCount = rows;
    s.options.chitsPerHand = chits;
    s.options.blanksOn = false;
    for (int line = 1; line <= maxPlayers; ++line) {
      s.roster[line].kind = line <= players ? PlayerKind::Human : PlayerKind::None;
    }
    newGame(game);
    hooks.messages.clear();
  }

  // Lays out the board (see layBoard) and recomputes prices.
  void board(const std::vector<std::string>& rows) { layBoard(s, rows); }

  // Puts the chit of `square` into the current player's `slot`.
  void give(const std::string& square, int slot = 1) {
    Chit chit = chitAt(square);
    s.pool.undrawn[chit.column()][chit.row()] = false;
    s.current().hand[slot] = chit;
  }

  // Gives the current player the chit and places it as a human would.
  bool place(const std::string& square) {
    give(square);
    return requestPlaceChit(game, 1);
  }

  int at(const std::string& square) const {
    const Chit chit = chitAt(square);
    return s.code(chit.column(), chit.row());
  }
};

}  // namespace ardovance::testing
