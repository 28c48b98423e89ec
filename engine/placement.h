// One placement per turn: a chit joins, grows, merges or founds companies.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game.h"

namespace ardovance {

// The whole placement of hand entry `entry` of the current player on the
// square in `column` and `row`: its own square, or for a blank the square
// chosen. The caller has checked that the game is on, the player may act,
// nothing was placed this turn and the entry is in hand. The entry is used
// up and keeps its letter and number (a blank stays a blank).
// A computer's placement never hides the hand.
void placeChit(Game& game, int entry, int column, int row);
// On the entry's own square.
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

// Asks the square of a blank as the keyboard blank dialog does: the text
// typed, or nothing when cancelled. Asked only once every refusal has passed.
using BlankSquareQuestion = std::function<std::optional<std::string>()>;

// A human's request to place hand entry `slot` (the double-click path), with
// every refusal of the placing commands. A blank is renamed to the square
// typed for it, `blankSquare` or the answer of `askSquare`. Returns true when
// the chit was placed.
bool requestPlaceChit(Game& game, int slot, const BlankSquareQuestion& askSquare);
bool requestPlaceChit(Game& game, int slot, const std::string& blankSquare = {});

// A human's chit of hand entry `slot` dropped by the mouse on the square in
// `column` and `row` (0-based; anything off the board drops nowhere). A chit
// dropped anywhere but its own square goes back to the hand, silently; a
// blank goes on any square not yet played (a discarded one too), and on a
// played one is refused with "Square Already Occupied!". A dropped blank's
// hand entry keeps its letter and number. Returns whether the chit was
// placed. With no game or after a placement a drop never starts, so it does
// nothing; on a computer's turn it meets the computer refusal.
bool requestDropChit(Game& game, int slot, int column, int row);

}  // namespace ardovance
