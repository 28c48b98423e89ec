// What a person does with the mouse and the keys, as engine requests. Each
// decides against the phase at the moment of the gesture and shows its
// refusal then: while a computer is to move, its pause before playing
// included, every one meets "Computer is Thinking!". What the gesture asks
// is done at once, except the end of turn, which is posted stamped with the
// turn it was given in and dropped if that turn is over by the time it runs.
// The window and the command line both go through these, and through the
// requests of their own files: requestPlaceChit and requestDropChit
// (placement.h), discardChit (turns.h) and tradeShares (trading.h).
#pragma once

#include "game.h"
#include "placement.h"

namespace ardovance {

// End Turn (the command, its key and the ribbon's End). Returns whether the
// end of turn was posted.
bool requestEndTurn(Game& game);

// Place A Chit: the chit chosen from the list of playable ones, and for a
// blank the square asked with `askSquare`. Returns whether a chit was placed.
bool requestPlaceFromList(Game& game, const BlankSquareQuestion& askSquare);

// Where a double click landed: on a hand slot (0 when in the hand rows but on
// no chit), or on the board to trade from the square of `letter` and `number`
// (letter 'A' and number 27 preselect no company).
struct DoubleClickTarget {
  bool inHand = false;
  int slot = 0;
  char letter = 'A';
  int number = 0;
};

// A double click: places the hand chit under it (a blank on the square asked
// with `askSquare`), or trades shares. Returns whether it placed or traded.
bool requestDoubleClick(Game& game, const DoubleClickTarget& target,
                        const BlankSquareQuestion& askSquare);

// The button pressed on hand slot `slot` (0 when on no chit, or on the gap
// between two): whether a drag of that chit may start. The drop is
// requestDropChit, made only while turnGoesOn for the turn the drag began in.
bool requestDragStart(Game& game, int slot);

}  // namespace ardovance
