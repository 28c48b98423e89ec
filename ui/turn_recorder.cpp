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
  m_ending.reset();
  m_computerTurn = false;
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
    m_before = s.placedThisTurn ? nullptr : std::make_unique<GameState>(s);
    return;
  }
  // A placement taken back (Undo) is no longer the turn's.
  if (m_placed && !s.placedThisTurn) m_placed.reset();
  if (m_before && !m_placed && s.placedThisTurn) m_placed = std::make_unique<GameState>(s);
}

void TurnRecorder::computerTurnStarting(const GameState& s) {
  m_key = keyOf(s);
  m_before = std::make_unique<GameState>(s);
  m_placed.reset();
  m_computerTurn = true;
}

// A turn the user stopped before its placement (by ending the game, which
// also gives it a new serial) did nothing worth a line.
void TurnRecorder::computerTurnDone(const GameState& s) {
  if (!m_computerTurn || !m_before) return;
  m_computerTurn = false;
  const bool goesOn = !s.noGame && s.gameSerial == m_key.serial;
  if (goesOn || (s.noGame && m_placed)) {
    if (onLine) onLine(describeTurn(*m_before, m_placed ? *m_placed : s, s));
    if (onTurn) onTurn(*m_before, m_placed ? *m_placed : s, s);
  }
  // Its end of turn has nothing more to say.
  m_before.reset();
  m_placed.reset();
}

void TurnRecorder::endTurnStarting(const GameState& s) {
  m_ending.reset();
  if (m_before && !s.noGame && keyOf(s) == m_key) m_ending = std::make_unique<GameState>(s);
}

void TurnRecorder::endTurnDone(bool acted) {
  std::unique_ptr<GameState> ending = std::move(m_ending);
  if (!acted || !ending || !m_before) return;
  if (onLine) onLine(describeTurn(*m_before, m_placed ? *m_placed : *ending, *ending));
  if (onTurn) onTurn(*m_before, m_placed ? *m_placed : *ending, *ending);
  m_before.reset();
  m_placed.reset();
}

}  // namespace ardovance::ui
