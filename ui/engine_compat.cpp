/*
 * Works out which menu commands are enabled from the game state and the placed flag, and formats
 * amounts of money as text.
 */
#include "ui/engine_compat.h"

#include <cstdio>

namespace ardovance::ui {

CommandStates commandStates(const GameState& state, bool placed) {
  CommandStates states;
  states.computerMenu = !state.noGame && state.current().isComputer;
  // Every other command stays off without a game or on a computer's turn.
  if (state.noGame || states.computerMenu) return states;
  states.endTurn = placed;
  states.discardChit = !placed;
  states.buySellShares = placed;
  states.placeChit = !placed;
  states.sellAllShares = placed;
  states.changeToComputer = !placed && !state.options.blanksOn;
  return states;
}

std::string moneyText(double value, int minWidth) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.2f", minWidth, value);
  return text;
}

}  // namespace ardovance::ui
