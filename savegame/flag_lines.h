// The thirteen flag lines that close a saved game, in file order: one table
// that the writer and the reader both walk, so they can never disagree.
#pragma once

#include <array>
#include <type_traits>

#include "engine/game_state.h"

namespace ardovance {

// Pointers to the flags of `state` (const or not), in the order of the file.
template <class State>
requires std::is_same_v<std::remove_const_t<State>, GameState>
auto savedFlags(State& s) {
  return std::array{
      &s.options.shareLimitOn,    &s.options.blanksOn, &s.options.payDividends, &s.noGame,
      &s.companyPanelDirty,       &s.dragImageShown,   &s.options.extraOption,  &s.chitsHidden,
      &s.options.hideChitsOnPlay, &s.drawingSuspended, &s.showDiscards,         &s.allComputers,
      &s.placedThisTurn};
}

}  // namespace ardovance
