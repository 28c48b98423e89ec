// The Options dialog's corrections: out-of-range values are never refused,
// they are pulled into range after OK with one message for each correction,
// so the window and the command line end up with the same game options.
#pragma once

#include "game.h"

namespace ardovance {

// Smallest values the Options dialog accepts.
constexpr int minStartingCash = 250;
constexpr int minShareLimit = 500;

// Corrects the options the user asked for, showing each message through the
// hooks in the dialog's order, and returns the options to use. The game
// itself is not changed; pass the result to optionsAccepted.
GameOptions correctOptions(Game& game, GameOptions wanted);

}  // namespace ardovance
