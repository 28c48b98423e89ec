/*
 * Decides by the stage of the turn: every command starts off, a finished game leaves them so, and
 * blanks in play withhold changing to a computer.
 */
#include "commands.h"

namespace ardovance {

AvailableCommands availableCommands(const GameState& state, bool placed) {
  AvailableCommands on;
  if (state.noGame) return on;
  if (state.current().isComputer) {
    on.computerMenu = true;
    return on;
  }
  if (placed) {
    on.endTurn = true;
    on.buySellShares = true;
    on.sellAllShares = true;
  } else {
    on.discardChit = true;
    on.placeChit = true;
    on.changeToComputer = !state.options.blanksOn;
  }
  return on;
}

}  // namespace ardovance
