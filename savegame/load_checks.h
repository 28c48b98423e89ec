// What the rules rely on in a loaded game beyond the range of each value: a
// file can hold values that are each in range and still describe a game the
// rules would loop on, index out of bounds with, or overflow. Only such
// states are refused; everything the program itself can write passes.
#pragma once

#include <optional>
#include <string>

#include "engine/game_state.h"

namespace ardovance {

// The first thing the rules could not handle in a game in progress, or
// nothing when it is fit to play (or no game is in progress).
std::optional<std::string> loadedGameFault(const GameState& state);

}  // namespace ardovance
