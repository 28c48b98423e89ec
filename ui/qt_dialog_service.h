// The dialog service with real dialogs: message boxes with the icon and the
// buttons each message names, file dialogs filtered to saved games, the
// About box. The questions whose dialogs are still to come answer their
// cancelled value.
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/dialog_service.h"

namespace ardovance::ui {

class QtDialogService : public DialogService {
 public:
  explicit QtDialogService(QWidget* parent);

  bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons) override;
  int chooseCompany(const Companies& companies) override;
  ShareOption shareOption(const std::string& playerName, int defunct, int survivor) override;
  void mergerStatistics(const MergerReport& report) override;
  TradeRequest trade(const TradeQuotes& quotes, int initialCompany) override;
  int chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) override;
  void gameOver(const std::vector<GameOverLine>& lines) override;
  std::optional<std::string> chooseFile(FileDialogMode mode, const std::string& pattern) override;
  void beep() override;
  std::optional<std::string> blankSquare(const GameState& state) override;
  bool newGame(Roster& roster) override;
  bool options(GameOptions& options) override;
  void about(const QString& version) override;
  void shareStatistics(const GameState& state) override;
  void optionsChosen(const GameOptions& options) override;

 private:
  QPointer<QWidget> m_parent;
};

// For runs nobody watches (a screenshot on the offscreen platform): every
// message goes to standard error at once, every question is answered No or
// cancelled, so nothing blocks.
class UnattendedDialogService : public QtDialogService {
 public:
  using QtDialogService::QtDialogService;
  bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons) override;
  std::optional<std::string> chooseFile(FileDialogMode, const std::string&) override {
    return std::nullopt;
  }
  void beep() override {}
  bool newGame(Roster&) override { return false; }
  bool options(GameOptions&) override { return false; }
  void about(const QString&) override {}
  void gameOver(const std::vector<GameOverLine>&) override {}
  void shareStatistics(const GameState&) override {}
  void optionsChosen(const GameOptions&) override {}
};

// A message box text as the window shows it: the game's carriage returns
// become line breaks.
QString messageText(const std::string& text);

}  // namespace ardovance::ui
