/*
 * Keeps snapshots of the game during a person's turn and moves back and forth between them. A step
 * takes its snapshot when constructed and records it only at done(), so an abandoned step adds
 * nothing to undo. Undo and Redo each save the present game on the other stack before restoring
 * the top of their own. A history whose turn stamp differs from the game's is ignored, and the
 * next step clears it.
 */
#include "undo.h"

#include <utility>

#include "messages.h"
#include "turns.h"

namespace ardovance {

namespace {

// Steps are kept only for the turn of a person now being played.
bool personToMove(const Game& game) {
  const GameState& s = game.state;
  return !s.noGame && !s.computerThinking && !s.current().isComputer;
}

bool historyHolds(const Game& game) {
  return personToMove(game) && game.undo.turn == turnStamp(game.state);
}

void forgetHistory(Game& game) {
  game.undo.undo.clear();
  game.undo.redo.clear();
  game.undo.turn = turnStamp(game.state);
}

GameSnapshot snapshotOf(const Game& game) { return {game.state, game.random}; }

// Puts the game back as it was and redraws all of it. The view, the options
// and the game's serial are not the snapshot's: they stay as they are now.
void restore(Game& game, GameSnapshot snapshot) {
  GameState& s = game.state;
  // Assigns only the RulesState part, so members of GameState outside it keep their present
  // values.
  static_cast<RulesState&>(s) = std::move(snapshot.rules);
  game.random = snapshot.random;
  EngineHooks& hooks = *game.hooks;
  hooks.recalcLayout();
  hooks.updateMenus(s.placedThisTurn);
  hooks.repaintCompanyPanel();
  hooks.drawPlayerPanel();
  hooks.repaintHandArea();
  hooks.setViewHideText(s.chitsHidden);
  hooks.refreshGraph();
}

bool mayStep(Game& game, bool possible, const char* text, const char* caption) {
  if (!humanMayAct(game)) return false;
  if (!possible) {
    game.hooks->messageBox(text, caption, MessageIcon::Information, MessageButtons::Ok);
    return false;
  }
  return true;
}

}  // namespace

UndoStep::UndoStep(Game& game) : m_game(game) {
  if (!personToMove(game)) return;
  if (!historyHolds(game)) forgetHistory(game);
  // A seal left by an abandoned step must not count against this one.
  game.undo.sealed = false;
  m_before = snapshotOf(game);
}

void UndoStep::done() {
  // Empty if no person was to move at construction, or after an earlier done().
  if (!m_before) return;
  UndoHistory& history = m_game.undo;
  history.redo.clear();
  if (history.sealed) {
    // The sealed step's own snapshot is dropped too, so canUndo() stays false until another step
    // is recorded.
    history.undo.clear();
  } else {
    history.undo.push_back(std::move(*m_before));
  }
  history.sealed = false;
  m_before.reset();
}

bool canUndo(const Game& game) { return historyHolds(game) && !game.undo.undo.empty(); }

bool canRedo(const Game& game) { return historyHolds(game) && !game.undo.redo.empty(); }

bool requestUndo(Game& game) {
  if (!mayStep(game, canUndo(game), EngineMessage::nothingToUndo, EngineMessage::undo)) {
    return false;
  }
  UndoHistory& history = game.undo;
  // After two steps from G0 to G2, undo holds G0, G1; this saves G2 for Redo, then G1 is restored.
  history.redo.push_back(snapshotOf(game));
  GameSnapshot before = std::move(history.undo.back());
  history.undo.pop_back();
  restore(game, std::move(before));
  return true;
}

bool requestRedo(Game& game) {
  if (!mayStep(game, canRedo(game), EngineMessage::nothingToRedo, EngineMessage::redo)) {
    return false;
  }
  UndoHistory& history = game.undo;
  history.undo.push_back(snapshotOf(game));
  GameSnapshot after = std::move(history.redo.back());
  history.redo.pop_back();
  restore(game, std::move(after));
  return true;
}

}  // namespace ardovance
