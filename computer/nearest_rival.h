// How close a company stands to the nearest square of another company: the
// computer players grow toward a rival they could take over and buy what a
// cheaper neighbour could soon absorb.
#pragma once

#include "engine/game.h"

namespace ardovance {

// Reported when no rival square lies nearer.
constexpr double noRivalDistance = 7.0;
// A rival this near ends the search.
constexpr double rivalStopDistance = 2.0;

struct RivalDistance {
  double distance = noRivalDistance;
  int rival = 1;
};

// The distance, in squares, from company C to the nearest square of another
// company, and that company. The board is scanned column by column in both
// loops and the search stops at the first rival 2.0 or less away, so a
// nearer pair later in the scan is not reported. With fewer than two open
// companies the rival is C itself. Each nearer rival found lets queued
// messages run (unless drawing is suspended); a game ended meanwhile reports
// 7.0 and company 1 at once.
RivalDistance nearestRival(Game& game, int company);

}  // namespace ardovance
