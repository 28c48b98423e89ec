/*
 * Follows one turn at a time, identified by game serial, turn count and seat. observe() copies the
 * state when that key changes and again once a placement appears. turnEnded() hands both copies
 * and the ending state to the callbacks, then drops them.
 */
#include "ui/turn_recorder.h"

#include "engine/turn_log.h"

namespace ardovance::ui {

TurnRecorder::TurnRecorder() = default;
TurnRecorder::~TurnRecorder() = default;

TurnRecorder::Key TurnRecorder::keyOf(const GameState& s) {
  return {s.gameSerial, s.turnsPlayed, s.currentPlayer};
}

void TurnRecorder::forget() {
  m_key = {};
  m_before.reset();
  m_placed.reset();
}

void TurnRecorder::restart(const GameState& state) {
  forget();
  observe(state);
}

void TurnRecorder::observe(const GameState& s) {
  if (s.noGame) return;
  const Key key = keyOf(s);
  if (!(key == m_key)) {
    m_key = key;
    m_placed.reset();
    // Null marks a turn first seen after its placement, which turnEnded() then skips.
    m_before = s.placedThisTurn ? nullptr : std::make_unique<GameState>(s);
    return;
  }
  // A placement taken back (Undo) is no longer the turn's.
  if (m_placed && !s.placedThisTurn) m_placed.reset();
  if (m_before && !m_placed && s.placedThisTurn) m_placed = std::make_unique<GameState>(s);
}

void TurnRecorder::turnEnded(const GameState& ending) {
  if (!m_before || ending.noGame || !(keyOf(ending) == m_key)) return;
  // With no placement observed, the ending state stands in for the middle moment.
  if (onLine) onLine(describeTurn(*m_before, m_placed ? *m_placed : ending, ending));
  if (onTurn) onTurn(*m_before, m_placed ? *m_placed : ending, ending);
  m_before.reset();
  m_placed.reset();
}

}  // namespace ardovance::ui
