// Queries the window reads from the state, kept here until the engine
// offers them itself.
#pragma once

#include <string>

#include "engine/game_state.h"

namespace ardovance::ui {

// The enabled and grayed table of the menus.
struct CommandStates {
  bool computerMenu = false;  // a game is on and a computer is to move
  bool endTurn = false;
  bool discardChit = false;
  bool buySellShares = false;
  bool placeChit = false;
  bool sellAllShares = false;
  bool changeToComputer = false;
};
CommandStates commandStates(const GameState& state, bool placed);

// Two decimals, right-aligned with leading blanks to `minWidth`.
std::string moneyText(double value, int minWidth);

}  // namespace ardovance::ui
