// Every modal question the window asks, behind one seam: the engine's
// questions as the engine asks them, and the window's own (the blank's
// square, the new game's roster, the options, About). The window uses the
// real dialogs; tests answer from a script, so no test waits for a person.
#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string>

#include "engine/engine_hooks.h"

namespace ardovance::ui {

class DialogService : public EngineQuestions {
 public:
  // The square typed for a blank, or nothing when cancelled.
  virtual std::optional<std::string> blankSquare(const GameState& state) = 0;
  // The roster of a new game; false when cancelled.
  virtual bool newGame(Roster& roster) = 0;
  // The options of the next game; false when cancelled.
  virtual bool options(GameOptions& options) = 0;
  virtual void about(const QString& version) = 0;
  // The file name the next Save dialog proposes.
  virtual void proposeSaveName(const QString& name) { (void)name; }

  // The Hint box: the advice, placed clear of `avoid` (in global
  // coordinates: the outlined chit and square). Returns whether the player
  // chose to play the advice.
  virtual bool hint(const std::string& text, const std::string& caption, const QRect& avoid) {
    (void)avoid;
    messageBox(text, caption, MessageIcon::Information, MessageButtons::Ok);
    return false;
  }

  // Information only: nothing comes back, so a scripted service may let
  // them pass.
  virtual void shareStatistics(const GameState& state) { (void)state; }
  virtual void optionsChosen(const GameOptions& options) { (void)options; }

  // Why the game now over ended, for a line of the Game Over box; empty
  // for none.
  void setGameOverReason(const QString& reason) { m_reason = reason; }
  const QString& gameOverReason() const { return m_reason; }

  // The game the decision aids of the dialogs read (the numbers of a trade,
  // of a share option, the tiers of a founding), or null while they are off.
  void setDecisionAids(const GameState* state) { m_aids = state; }
  const GameState* decisionAids() const { return m_aids; }

 private:
  const GameState* m_aids = nullptr;
  QString m_reason;
};

}  // namespace ardovance::ui
