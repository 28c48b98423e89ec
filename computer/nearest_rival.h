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
// company, and that company, as a scan of the board column by column in both
// loops finds it: the first pair 2.0 or less apart ends the search, so a
// nearer pair later in the scan is not reported, and among equally near
// rivals the first met wins. Nothing nearer than 7.0 reports 7.0 and company
// 1; with fewer than two open companies the rival is C itself. Queued
// messages run before and after the search (unless drawing is suspended); a
// game ended meanwhile reports 7.0 and company 1.
RivalDistance nearestRival(Game& game, int company);

// Which search the computer uses: the game's, or another that gives the same
// answers, so that they can be measured side by side.
using RivalSearch = RivalDistance (*)(Game& game, int company);

}  // namespace ardovance
