// Every modal question the window asks, behind one seam: the engine's
// questions as the engine asks them, and the window's own (the blank's
// square, the new game's roster, the options, About). The window uses the
// real dialogs; tests answer from a script, so no test waits for a person.
//
// Each question comes in two forms: one that waits for its answer, and one
// of the same name with a last `Reply` that opens the dialog modal to the
// window, returns at once and replies once when the dialog is closed. By
// default the second asks the first and replies at once, which is all a
// scripted service needs.
#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"
#include "ui/dialogs/open_modal.h"

namespace ardovance::ui {

class DialogService : public EngineQuestions {
 public:
  using EngineQuestions::chooseChit;
  using EngineQuestions::chooseCompany;
  using EngineQuestions::chooseFile;
  using EngineQuestions::gameOver;
  using EngineQuestions::mergerStatistics;
  using EngineQuestions::messageBox;
  using EngineQuestions::shareOption;
  using EngineQuestions::trade;

  // The engine's questions, answered later.
  virtual void chooseCompany(const Companies& companies, Reply<int> reply) {
    sendReply(reply, chooseCompany(companies));
  }
  virtual void shareOption(const std::string& playerName, int defunct, int survivor,
                           Reply<ShareOption> reply) {
    sendReply(reply, shareOption(playerName, defunct, survivor));
  }
  virtual void mergerStatistics(const MergerReport& report, Reply<> reply) {
    mergerStatistics(report);
    sendReply(reply);
  }
  virtual void trade(const TradeQuotes& quotes, int initialCompany, Reply<TradeRequest> reply) {
    sendReply(reply, trade(quotes, initialCompany));
  }
  virtual void chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode,
                          Reply<int> reply) {
    sendReply(reply, chooseChit(chitsPerHand, hand, mode));
  }
  virtual void gameOver(const std::vector<GameOverLine>& lines, Reply<> reply) {
    gameOver(lines);
    sendReply(reply);
  }
  // Whether Yes was chosen (always true for an OK box).
  virtual void messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons, Reply<bool> reply) {
    sendReply(reply, messageBox(text, caption, icon, buttons));
  }
  virtual void chooseFile(FileDialogMode mode, const std::string& pattern,
                          Reply<std::optional<std::string>> reply) {
    sendReply(reply, chooseFile(mode, pattern));
  }

  // The square typed for a blank, or nothing when cancelled.
  virtual std::optional<std::string> blankSquare(const GameState& state) = 0;
  // The roster of a new game; false when cancelled.
  virtual bool newGame(Roster& roster) = 0;
  // The options of the next game; false when cancelled.
  virtual bool options(GameOptions& options) = 0;
  virtual void about(const QString& version) = 0;

  // The same, answered later; the roster and the options come back in the
  // reply, nothing when cancelled.
  virtual void blankSquare(const GameState& state, Reply<std::optional<std::string>> reply) {
    sendReply(reply, blankSquare(state));
  }
  virtual void newGame(const Roster& roster, Reply<std::optional<Roster>> reply) {
    Roster edited = roster;
    std::optional<Roster> chosen;
    if (newGame(edited)) chosen = edited;
    sendReply(reply, std::move(chosen));
  }
  virtual void options(const GameOptions& options, Reply<std::optional<GameOptions>> reply) {
    GameOptions edited = options;
    std::optional<GameOptions> chosen;
    if (this->options(edited)) chosen = edited;
    sendReply(reply, std::move(chosen));
  }
  virtual void about(const QString& version, Reply<> reply) {
    about(version);
    sendReply(reply);
  }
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
  virtual void hint(const std::string& text, const std::string& caption, const QRect& avoid,
                    Reply<bool> reply) {
    sendReply(reply, hint(text, caption, avoid));
  }

  // Information only: nothing comes back, so a scripted service may let
  // them pass.
  virtual void shareStatistics(const GameState& state) { (void)state; }
  virtual void optionsChosen(const GameOptions& options) { (void)options; }
  virtual void shareStatistics(const GameState& state, Reply<> reply) {
    shareStatistics(state);
    sendReply(reply);
  }
  virtual void optionsChosen(const GameOptions& options, Reply<> reply) {
    optionsChosen(options);
    sendReply(reply);
  }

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
