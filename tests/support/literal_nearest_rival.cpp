/*
 * Scans pairs of squares in a fixed order and keeps the closest rival met so far, giving up the
 * scan once that rival is within rivalStopDistance. With fewer than two companies open there is no
 * rival, and the company itself is returned with noRivalDistance.
 */
#include "literal_nearest_rival.h"

#include <cmath>

#include "engine/prices.h"

namespace ardovance::testing {

RivalDistance literalNearestRival(const GameState& s, int company) {
  if (openCompanyCount(s.companies) < 2) return {noRivalDistance, company};

  RivalDistance nearest;
  const int columns = s.options.columnCount;
  const int rows = s.options.rowCount;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (s.code(c, r) != company) continue;
      for (int oc = 0; oc < columns; ++oc) {
        for (int orow = 0; orow < rows; ++orow) {
          const int other = s.code(oc, orow);
          if (other == emptySquare || other == unincorporated || other == company) continue;
          const double dc = c - oc;
          const double dr = r - orow;
          const double d = std::sqrt(dc * dc + dr * dr);
          // Strictly less, so the first rival met wins a tie. Three columns and four rows apart is
          // a distance of 5.
          if (d < nearest.distance) nearest = {d, other};
          if (nearest.distance <= rivalStopDistance) return nearest;
        }
      }
    }
  }
  return nearest;
}

RivalDistance literalSearch(const GameState& state, int company, const RivalIndex&) {
  return literalNearestRival(state, company);
}

}  // namespace ardovance::testing
