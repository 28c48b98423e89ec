// The turn cycle: ending a turn (dividends, refill, blocking, the end-of-game
// tests), discards, the final ranking, changes between human and computer,
// and the user's request to end a game.
#pragma once

#include <vector>

#include "game.h"

namespace ardovance {

// The shared refusals of game commands.
void refuseNoGame(Game& game);
void refuseComputerThinking(Game& game);  // beeps first
// False, after the matching refusal, unless a game is on and a human is to move.
bool humanMayAct(Game& game);

// Whether the current hand holds a chit that could be placed or discarded.
bool handHasPlayableChit(const GameState& state);

// "You must place or discard a piece", shown when the player to move has
// neither placed nor discarded and still could: returns whether it was shown.
bool refuseEndBeforePlacing(Game& game);

// Both return whether they acted (false after a refusal or a cancel).
// endTurn runs the turn message, which a computer's turn posts once it is
// done; a person's End Turn goes through requestEndTurn (gestures.h).
bool endTurn(Game& game);
bool discardChit(Game& game);
// Whether no company can start anywhere any more (with one company left
// and enough turns played): the game is over.
bool boardFinished(const GameState& state);
void finishGame(Game& game);

// The hand toggle (the window's toggle-chits message): inverts chitsHidden unless a computer
// is thinking, and repaints the hand area.
void toggleChits(Game& game);

// The roster line player `player` was made from: the player-th line in use.
int rosterLineOf(const GameState& state, int player);
// Sets a player's kind, its computer flag and its roster line's kind.
void setPlayerKind(GameState& state, int player, PlayerKind kind);

// Return whether the change was made (or, for human, scheduled).
bool changeToComputer(Game& game);
bool requestChangeToHuman(Game& game);

// The close query: whether the window may close (which ends the program).
// During a computer turn a Yes ends the game but keeps the window open.
bool requestEndGame(Game& game);

// Rank 1 plus the number of players strictly wealthier.
std::vector<int> rankPlayers(const GameState& state);

}  // namespace ardovance
