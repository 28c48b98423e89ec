// Starting a game: the chit pool, the board reset, players built from the
// roster, dealing, and the reset after a failed load.
#pragma once

#include "game.h"

namespace ardovance {

void fillPool(GameState& state);
void clearBoard(GameState& state);
// Draws one chit into `slot` of a hand; keeps the old chit when the pool is empty.
void drawChit(Game& game, Chit& slot);
void dealHand(Game& game, Hand& hand);
// Players compacted from the roster; an empty roster gives one human player.
void createPlayers(Game& game);

// The engine half of New Game, after the roster dialog was accepted (or
// cancelled while optionsJustChanged). Refuses blanks with computer players.
void newGame(Game& game);

// The engine half of the Options command before its dialog: asks to abandon a
// game in progress. Returns false when the user said no.
bool confirmOptionsChange(Game& game);
// After the Options dialog was accepted with corrected values.
void optionsAccepted(Game& game, const GameOptions& options);

// The idle state after a failed load: no game, fresh pool, board and players.
void resetToIdle(Game& game);

}  // namespace ardovance
