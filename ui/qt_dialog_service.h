// The dialog service with real dialogs: message boxes with the icon and the
// buttons each message names, file dialogs filtered to saved games, the
// About box and the game's own dialogs. The game-over question, whose dialog
// is still to come, answers at once.
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/dialog_service.h"
#include "ui/dialogs/dialog_message.h"

namespace ardovance::ui {

class Preferences;

class QtDialogService : public DialogService {
 public:
  // With preferences, the file dialogs start in the folder of the last saved
  // game chosen and remember the folder of the one chosen now.
  explicit QtDialogService(QWidget* parent, Preferences* preferences = nullptr);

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
  bool hint(const std::string& text, const std::string& caption, const QRect& avoid) override;
  void proposeSaveName(const QString& name) override { m_proposedName = name; }
  void shareStatistics(const GameState& state) override;
  void optionsChosen(const GameOptions& options) override;
  // Where a box of `box` size goes so that it covers nothing of `avoid`:
  // centred on `window` when that is clear, else beside `avoid` on `screen`.
  static QPoint clearOf(const QRect& avoid, QSize box, const QRect& window, const QRect& screen);

 protected:
  MessageCallback dialogMessages();

 private:
  QPointer<QWidget> m_parent;
  Preferences* m_preferences = nullptr;
  QString m_proposedName;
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
  int chooseCompany(const Companies&) override { return 0; }  // the engine takes the first closed
  ShareOption shareOption(const std::string&, int, int) override { return ShareOption::Sell; }
  void mergerStatistics(const MergerReport&) override {}
  TradeRequest trade(const TradeQuotes&, int) override { return {}; }
  int chooseChit(int, const Hand&, ChitChooserMode) override { return 0; }
  std::optional<std::string> blankSquare(const GameState&) override { return std::nullopt; }
  bool newGame(Roster&) override { return false; }
  bool options(GameOptions&) override { return false; }
  void about(const QString&) override {}
  void gameOver(const std::vector<GameOverLine>&) override {}
  void shareStatistics(const GameState&) override {}
  void optionsChosen(const GameOptions&) override {}
};

}  // namespace ardovance::ui
