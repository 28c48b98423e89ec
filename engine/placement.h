// One placement per turn: a chit joins, grows, merges or founds companies.
#pragma once

#include <optional>
#include <string>

#include "game.h"

namespace ardovance {

// The whole placement of hand entry `entry` of the current player. The caller
// has checked that the game is on, the player may act, nothing was placed this
// turn and the entry is in hand; a blank already holds its chosen square.
// A computer's placement never hides the hand.
void placeChit(Game& game, int entry);

// With act false: whether the square could found a company. With act true:
// founds it, the founder taking 10 free shares. Ends with a recomputation.
bool foundCompany(Game& game, int column, int row, bool act);

// The company a computer player founds; only asked while one is closed.
int chooseFoundingCompany(const GameState& state);

// A square typed for a blank, as the keyboard blank dialog reads it: "C7",
// " c7", "C,7", "C 7". On failure `error` holds the refusal text (caption
// "Improper Entry"); an empty error with no square means the entry is ignored.
struct BlankSquareEntry {
  std::optional<std::pair<char, int>> square;
  std::string error;
};
BlankSquareEntry parseBlankSquare(const GameState& state, const std::string& text);

// A human's request to place hand entry `slot` (the double-click path), with
// every refusal of the placing commands. `blankSquare` is the typed square for
// a blank. Returns true when the chit was placed.
bool requestPlaceChit(Game& game, int slot, const std::string& blankSquare = {});

// A human's chit of hand entry `slot` dropped by the mouse on the square in
// `column` and `row` (0-based; anything off the board drops nowhere). A chit
// dropped anywhere but its own square goes back to the hand, silently; a
// blank goes on any square not yet played (a discarded one too), and on a
// played one is refused with "Square Already Occupied!". Returns whether the
// chit was placed. With no game or after a placement a drop never starts,
// so it does nothing; on a computer's turn it meets the computer refusal.
bool requestDropChit(Game& game, int slot, int column, int row);

}  // namespace ardovance
