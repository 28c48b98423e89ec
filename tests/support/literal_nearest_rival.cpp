#include "literal_nearest_rival.h"

#include <cmath>

#include "engine/prices.h"

namespace ardovance::testing {

RivalDistance literalNearestRival(Game& game, int company) {
  GameState& s = game.state;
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
          if (d < nearest.distance) {
            nearest = {d, other};
            // The board is in its true state unless drawing is suspended, so
            // only then may the window run its messages.
            if (!s.drawingSuspended) game.hooks->pumpMessages();
            if (s.noGame) {
              game.hooks->drawPlayerPanel();
              return {};
            }
          }
          if (nearest.distance <= rivalStopDistance) return nearest;
        }
      }
    }
  }
  return nearest;
}

RivalDistance literalSearch(Game& game, int company, const RivalIndex&) {
  return literalNearestRival(game, company);
}

}  // namespace ardovance::testing
