// The Options dialog's corrections: out-of-range values are never refused,
// they are pulled into range after OK with one message for each correction,
// so the window and the command line end up with the same game options.
#pragma once

#include "game.h"

namespace ardovance {

// Smallest values the Options dialog accepts.
constexpr int minStartingCash = 250;
constexpr int minShareLimit = 500;

// The largest number an option box reads, and so the largest starting cash
// and share limit; a larger one reads as no number at all (0), as the
// command line refuses it. Cash this size leaves room for every fortune play
// makes in the money texts, and a limit this size keeps every share count
// and count-times-price far inside 32 bits.
constexpr std::int32_t largestOptionNumber = 65535;

// Corrects the options the user asked for, showing each message through the
// hooks in the dialog's order, and returns the options to use. The game
// itself is not changed; pass the result to optionsAccepted.
GameOptions correctOptions(Game& game, GameOptions wanted);

}  // namespace ardovance
