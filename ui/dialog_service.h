// Every modal question the window asks, behind one seam: the engine's
// questions as the engine asks them, and the window's own (the blank's
// square, the new game's roster, the options, About). The window uses the
// real dialogs; tests answer from a script, so no test waits for a person.
//
// Each question opens its dialog modal to the window and returns at once;
// its `Reply` is called once when the dialog is closed. Nothing here waits
// for an answer, so no event loop ever runs inside the caller. A service
// that knows its answers at once (a script, a run nobody watches) derives
// from AnsweringDialogService and answers in the plain form.
#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"
#include "ui/dialogs/open_modal.h"

namespace ardovance::ui {

class DialogService {
 public:
  virtual ~DialogService() = default;

  // The engine's questions.
  virtual void chooseCompany(const Companies& companies, Reply<int> reply) = 0;
  virtual void shareOption(const std::string& playerName, int defunct, int survivor,
                           Reply<ShareOption> reply) = 0;
  virtual void mergerStatistics(const MergerReport& report, Reply<> reply) = 0;
  virtual void trade(const TradeQuotes& quotes, int initialCompany, Reply<TradeRequest> reply) = 0;
  virtual void chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode,
                          Reply<int> reply) = 0;
  virtual void gameOver(const std::vector<GameOverLine>& lines, Reply<> reply) = 0;
  // Whether Yes was chosen (always true for an OK box).
  virtual void messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons, Reply<bool> reply) = 0;
  virtual void chooseFile(FileDialogMode mode, const std::string& pattern,
                          Reply<std::optional<std::string>> reply) = 0;
  virtual void beep() = 0;

  // The square typed for a blank, the roster of a new game, the options of
  // the next game: nothing when cancelled.
  virtual void blankSquare(const GameState& state, Reply<std::optional<std::string>> reply) = 0;
  virtual void newGame(const Roster& roster, Reply<std::optional<Roster>> reply) = 0;
  virtual void options(const GameOptions& options, Reply<std::optional<GameOptions>> reply) = 0;
  virtual void about(const QString& version, Reply<> reply) = 0;
  // The file name the next Save dialog proposes.
  virtual void proposeSaveName(const QString& name) { (void)name; }

  // The Hint box: the advice, placed clear of `avoid` (in global
  // coordinates: the outlined chit and square). Replies whether the player
  // chose to play the advice.
  virtual void hint(const std::string& text, const std::string& caption, const QRect& avoid,
                    Reply<bool> reply) = 0;

  // Information only: nothing comes back.
  virtual void shareStatistics(const GameState& state, Reply<> reply) = 0;
  virtual void optionsChosen(const GameOptions& options, Reply<> reply) = 0;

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

// A service whose answers are known at once: each question is answered in
// its plain form and replied to before it returns, which is all a scripted
// service needs.
class AnsweringDialogService : public DialogService, public EngineQuestions {
 public:
  using DialogService::chooseChit;
  using DialogService::chooseCompany;
  using DialogService::chooseFile;
  using DialogService::gameOver;
  using DialogService::mergerStatistics;
  using DialogService::messageBox;
  using DialogService::shareOption;
  using DialogService::trade;
  using EngineQuestions::chooseChit;
  using EngineQuestions::chooseCompany;
  using EngineQuestions::chooseFile;
  using EngineQuestions::gameOver;
  using EngineQuestions::mergerStatistics;
  using EngineQuestions::messageBox;
  using EngineQuestions::shareOption;
  using EngineQuestions::trade;

  void chooseCompany(const Companies& companies, Reply<int> reply) override {
    sendReply(reply, chooseCompany(companies));
  }
  void shareOption(const std::string& playerName, int defunct, int survivor,
                   Reply<ShareOption> reply) override {
    sendReply(reply, shareOption(playerName, defunct, survivor));
  }
  void mergerStatistics(const MergerReport& report, Reply<> reply) override {
    mergerStatistics(report);
    sendReply(reply);
  }
  void trade(const TradeQuotes& quotes, int initialCompany, Reply<TradeRequest> reply) override {
    sendReply(reply, trade(quotes, initialCompany));
  }
  void chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode,
                  Reply<int> reply) override {
    sendReply(reply, chooseChit(chitsPerHand, hand, mode));
  }
  void gameOver(const std::vector<GameOverLine>& lines, Reply<> reply) override {
    gameOver(lines);
    sendReply(reply);
  }
  void messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons, Reply<bool> reply) override {
    sendReply(reply, messageBox(text, caption, icon, buttons));
  }
  void chooseFile(FileDialogMode mode, const std::string& pattern,
                  Reply<std::optional<std::string>> reply) override {
    sendReply(reply, chooseFile(mode, pattern));
  }

  // The square typed for a blank, or nothing when cancelled.
  virtual std::optional<std::string> blankSquare(const GameState& state) = 0;
  // The roster of a new game; false when cancelled.
  virtual bool newGame(Roster& roster) = 0;
  // The options of the next game; false when cancelled.
  virtual bool options(GameOptions& options) = 0;
  virtual void about(const QString& version) = 0;
  // Whether the advice is to be played; by default a plain message.
  virtual bool hint(const std::string& text, const std::string& caption, const QRect& avoid) {
    (void)avoid;
    messageBox(text, caption, MessageIcon::Information, MessageButtons::Ok);
    return false;
  }
  virtual void shareStatistics(const GameState& state) { (void)state; }
  virtual void optionsChosen(const GameOptions& options) { (void)options; }

  void blankSquare(const GameState& state, Reply<std::optional<std::string>> reply) override {
    sendReply(reply, blankSquare(state));
  }
  void newGame(const Roster& roster, Reply<std::optional<Roster>> reply) override {
    Roster edited = roster;
    std::optional<Roster> chosen;
    if (newGame(edited)) chosen = edited;
    sendReply(reply, std::move(chosen));
  }
  void options(const GameOptions& options, Reply<std::optional<GameOptions>> reply) override {
    GameOptions edited = options;
    std::optional<GameOptions> chosen;
    if (this->options(edited)) chosen = edited;
    sendReply(reply, std::move(chosen));
  }
  void about(const QString& version, Reply<> reply) override {
    about(version);
    sendReply(reply);
  }
  void hint(const std::string& text, const std::string& caption, const QRect& avoid,
            Reply<bool> reply) override {
    sendReply(reply, hint(text, caption, avoid));
  }
  void shareStatistics(const GameState& state, Reply<> reply) override {
    shareStatistics(state);
    sendReply(reply);
  }
  void optionsChosen(const GameOptions& options, Reply<> reply) override {
    optionsChosen(options);
    sendReply(reply);
  }
};

}  // namespace ardovance::ui
