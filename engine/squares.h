// Questions about a square before and while a chit is placed: which company it
// joins, whether it founds or merges, the bookkeeping of a played square, and
// the chits held back because they would found a ninth company.
#pragma once

#include <array>

#include "game.h"

namespace ardovance {

// A step from a square to a neighbour.
struct Offset {
  int dc;
  int dr;
};

inline constexpr Offset leftStep{-1, 0};
inline constexpr Offset upStep{0, -1};
inline constexpr Offset downStep{0, 1};
inline constexpr Offset rightStep{1, 0};

// The four neighbours sharing a side, in the order most rules look at them:
// left, above, below, right.
inline constexpr std::array<Offset, 4> neighbourOffsets{leftStep, upStep, downStep, rightStep};
// The order in which a merger looks for the other company: above, below,
// left, right.
inline constexpr std::array<Offset, 4> mergerOffsets{upStep, downStep, leftStep, rightStep};

// The highest-priced company on or next to the square (looking left, above,
// the square, below, right; ties keep the earlier), or 9 when none. With
// absorb, the square's unincorporated neighbours join that company.
int adjoiningCompany(Game& game, int column, int row, bool absorb);
// The same question, never absorbing, on a state alone.
int adjoiningCompanyOf(const GameState& state, int column, int row);

// adjoiningCompanyOf, mergerPossible with that company as the square's own
// and canFound, from one look at the square and its neighbours.
struct SquareLook {
  int company;
  bool merges;
  bool founds;
};
SquareLook lookAround(const GameState& state, int column, int row);

// Whether the squares of code `code` form at most one group joined by sides
// (merging and pricing treat a company as one group).
bool isOneGroup(const GameState& state, int code);

// Whether a chit here would found a company: an unincorporated neighbour.
bool canFound(const GameState& state, int column, int row);
// Whether a neighbour holds a company other than the square's own code, or
// than `own` for a square not yet played.
bool mergerPossible(const GameState& state, int column, int row);
bool mergerPossible(const GameState& state, int column, int row, int own);

// The chit's square is played: out of the pool, and every hand copy of it is
// used up; another player's copy (only possible after a blank) is redrawn.
void markSquarePlayed(Game& game, const Chit& chit);

// Holds back the player's chits that would found a ninth company.
void blockChits(Game& game, int player);

}  // namespace ardovance
