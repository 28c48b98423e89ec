// Which game commands the player to move may use now: the enabled and grayed
// items of the menus and the ribbon, decided by the state alone. The menus
// grey what this says is unavailable; the commands themselves still refuse
// for themselves when they are reached some other way.
#pragma once

#include "game_state.h"

namespace ardovance {

struct AvailableCommands {
  bool computerMenu = false;  // a game is on and a computer is to move
  bool endTurn = false;
  bool discardChit = false;
  bool buySellShares = false;
  bool placeChit = false;
  bool sellAllShares = false;
  bool changeToComputer = false;

  bool operator==(const AvailableCommands&) const = default;
};

// `placed` is whether the player to move has placed or discarded this turn
// (the window passes placedThisTurn). While the computer menu is shown none
// of the six turn commands is on it.
AvailableCommands availableCommands(const GameState& state, bool placed);

}  // namespace ardovance
