// Every modal question the window asks, behind one seam: the engine's
// questions with the engine's own types, and the window's own (the blank's
// square, the new game's roster, the options, About). The window uses the
// real dialogs; tests answer from a script, so no test waits for a person.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"

namespace ardovance::ui {

class DialogService {
 public:
  virtual ~DialogService() = default;

  // The engine's questions and results
  // Returns whether Yes was chosen (true for an OK box).
  virtual bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) = 0;
  virtual int chooseCompany(const Companies& companies) = 0;
  virtual ShareOption shareOption(const std::string& playerName, int defunct, int survivor) = 0;
  virtual void mergerStatistics(const MergerReport& report) = 0;
  virtual TradeRequest trade(const TradeQuotes& quotes, int initialCompany) = 0;
  virtual int chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) = 0;
  virtual void gameOver(const std::vector<GameOverLine>& lines) = 0;
  virtual std::optional<std::string> chooseFile(FileDialogMode mode,
                                                const std::string& pattern) = 0;
  virtual void beep() = 0;

  // The window's own
  // The square typed for a blank, or nothing when cancelled.
  virtual std::optional<std::string> blankSquare(const GameState& state) = 0;
  // The roster of a new game; false when cancelled.
  virtual bool newGame(Roster& roster) = 0;
  // The options of the next game; false when cancelled.
  virtual bool options(GameOptions& options) = 0;
  virtual void about(const QString& version) = 0;

  // Information only: nothing comes back, so a scripted service may let
  // them pass.
  virtual void shareStatistics(const GameState& state) { (void)state; }
  virtual void optionsChosen(const GameOptions& options) { (void)options; }
};

}  // namespace ardovance::ui
