// Two companies meeting at a placed square merge: the dearer survives (on equal
// prices the square's own company is absorbed), holders of the defunct shares
// are paid majority and minority bonuses and choose to sell, trade two for one
// or keep; a third and fourth company merge in further passes.
#pragma once

#include "game.h"

namespace ardovance {

// With act false: whether a neighbour holds another company (nothing changes).
// With act true: performs every merger around the square; true if any.
bool resolveMergers(Game& game, int column, int row, bool act);

// A computer's share option: trade when half the survivor's price beats 80 %
// of the defunct price, else sell; a computer never keeps.
ShareOption tradeWorthwhile(const GameState& state, int defunct, int survivor);

}  // namespace ardovance
