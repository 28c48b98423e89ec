/*
 * Works out which squares are new to each player by comparing the board's occupied squares with
 * those of the previous look. observe books the difference against the current player, so it has
 * to run before the turn passes on. restart takes a fresh baseline instead, and in both cases
 * viewerOf decides whose view applies.
 */
#include "ui/placement_marks.h"

namespace ardovance::ui {

namespace {

SquareSet occupiedSquares(const GameState& s) {
  SquareSet occupied;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (s.code(c, r) != emptySquare) occupied.set(squareIndex(c, r));
    }
  }
  return occupied;
}

bool isHuman(const GameState& s, int player) {
  // The range test comes first because m_lastHuman is 0 until a human has been to move.
  return player >= 1 && player <= s.playerCount && !s.players[player].isComputer;
}

}  // namespace

void PlacementMarks::restart(const GameState& state) {
  m_serial = state.gameSerial;
  m_occupied = occupiedSquares(state);
  m_since = {};
  m_lastHuman = 0;
  m_viewer = viewerOf(state);
  m_shown.reset();
}

void PlacementMarks::observe(const GameState& s) {
  const SquareSet occupied = occupiedSquares(s);
  // A game that ended keeps its marks until another one begins.
  if ((s.gameSerial != m_serial && !s.noGame) || (m_occupied & ~occupied).any()) {
    restart(s);
    return;
  }
  const SquareSet placed = occupied & ~m_occupied;
  m_occupied = occupied;
  if (!s.noGame) {
    const int mover = s.currentPlayer;
    for (int p = 1; p <= s.playerCount; ++p) {
      if (p != mover) m_since[p] |= placed;
    }
    if (s.placedThisTurn) m_since[mover].reset();
    if (isHuman(s, mover)) m_lastHuman = mover;
  }
  m_viewer = viewerOf(s);
  m_shown = m_viewer != 0 ? m_since[m_viewer] : SquareSet{};
}

int PlacementMarks::viewerOf(const GameState& s) const {
  if (!s.noGame && isHuman(s, s.currentPlayer)) return s.currentPlayer;
  if (isHuman(s, m_lastHuman)) return m_lastHuman;
  for (int step = 1; step <= s.playerCount; ++step) {
    // Starts after the current player and wraps: with four players and player 3 to move, the steps
    // try 4, 1, 2 and 3.
    const int p = (s.currentPlayer - 1 + step) % s.playerCount + 1;
    if (isHuman(s, p)) return p;
  }
  return 0;
}

}  // namespace ardovance::ui
