// The dialog service with real dialogs: message boxes with the icon and the
// buttons each message names, file dialogs filtered to saved games, the
// About box and the game's own dialogs.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "ui/dialog_service.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/dialog_message.h"

class QFileDialog;
class QMessageBox;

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

  // Each opens its dialog modal to the window and returns at once.
  void messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons, Reply<bool> reply) override;
  void chooseCompany(const Companies& companies, Reply<int> reply) override;
  void shareOption(const std::string& playerName, int defunct, int survivor,
                   Reply<ShareOption> reply) override;
  void mergerStatistics(const MergerReport& report, Reply<> reply) override;
  void trade(const TradeQuotes& quotes, int initialCompany, Reply<TradeRequest> reply) override;
  void chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode,
                  Reply<int> reply) override;
  void gameOver(const std::vector<GameOverLine>& lines, Reply<> reply) override;
  void chooseFile(FileDialogMode mode, const std::string& pattern,
                  Reply<std::optional<std::string>> reply) override;
  void blankSquare(const GameState& state, Reply<std::optional<std::string>> reply) override;
  void newGame(const Roster& roster, Reply<std::optional<Roster>> reply) override;
  void options(const GameOptions& options, Reply<std::optional<GameOptions>> reply) override;
  void about(const QString& version, Reply<> reply) override;
  void hint(const std::string& text, const std::string& caption, const QRect& avoid,
            Reply<bool> reply) override;
  void shareStatistics(const GameState& state, Reply<> reply) override;
  void optionsChosen(const GameOptions& options, Reply<> reply) override;

  // Where a box of `box` size goes so that it covers nothing of `avoid`:
  // centred on `window` when that is clear, else beside `avoid` on `screen`.
  static QPoint clearOf(const QRect& avoid, QSize box, const QRect& window, const QRect& screen);

 protected:
  MessageCallback dialogMessages();
  // The same for a dialog opened without waiting: each message through the
  // box that answers later, one at a time.
  MessageCallback openDialogMessages();

 private:
  std::optional<ChooseCompanyDialog::Emblems> foundingEmblems() const;
  QStringList shareOptionFigures(const std::string& playerName, int defunct, int survivor) const;
  QMessageBox* newMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                             MessageButtons buttons);
  QMessageBox* newHintBox(const std::string& text, const std::string& caption, const QRect& avoid);
  QFileDialog* newFileDialog(FileDialogMode mode, const std::string& pattern);
  std::optional<std::string> chosenFile(const QFileDialog& dialog, int result);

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
  // The advice is a message like any other.
  bool hint(const std::string& text, const std::string& caption, const QRect& avoid) override {
    return DialogService::hint(text, caption, avoid);
  }
  void gameOver(const std::vector<GameOverLine>&) override {}
  void shareStatistics(const GameState&) override {}
  void optionsChosen(const GameOptions&) override {}

  // Answered at once, as above: no dialog opens.
  void messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons, Reply<bool> reply) override {
    DialogService::messageBox(text, caption, icon, buttons, std::move(reply));
  }
  void chooseCompany(const Companies& companies, Reply<int> reply) override {
    DialogService::chooseCompany(companies, std::move(reply));
  }
  void shareOption(const std::string& playerName, int defunct, int survivor,
                   Reply<ShareOption> reply) override {
    DialogService::shareOption(playerName, defunct, survivor, std::move(reply));
  }
  void mergerStatistics(const MergerReport& report, Reply<> reply) override {
    DialogService::mergerStatistics(report, std::move(reply));
  }
  void trade(const TradeQuotes& quotes, int initialCompany, Reply<TradeRequest> reply) override {
    DialogService::trade(quotes, initialCompany, std::move(reply));
  }
  void chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode,
                  Reply<int> reply) override {
    DialogService::chooseChit(chitsPerHand, hand, mode, std::move(reply));
  }
  void gameOver(const std::vector<GameOverLine>& lines, Reply<> reply) override {
    DialogService::gameOver(lines, std::move(reply));
  }
  void chooseFile(FileDialogMode mode, const std::string& pattern,
                  Reply<std::optional<std::string>> reply) override {
    DialogService::chooseFile(mode, pattern, std::move(reply));
  }
  void blankSquare(const GameState& state, Reply<std::optional<std::string>> reply) override {
    DialogService::blankSquare(state, std::move(reply));
  }
  void newGame(const Roster& roster, Reply<std::optional<Roster>> reply) override {
    DialogService::newGame(roster, std::move(reply));
  }
  void options(const GameOptions& options, Reply<std::optional<GameOptions>> reply) override {
    DialogService::options(options, std::move(reply));
  }
  void about(const QString& version, Reply<> reply) override {
    DialogService::about(version, std::move(reply));
  }
  void hint(const std::string& text, const std::string& caption, const QRect& avoid,
            Reply<bool> reply) override {
    DialogService::hint(text, caption, avoid, std::move(reply));
  }
  void shareStatistics(const GameState& state, Reply<> reply) override {
    DialogService::shareStatistics(state, std::move(reply));
  }
  void optionsChosen(const GameOptions& options, Reply<> reply) override {
    DialogService::optionsChosen(options, std::move(reply));
  }
};

}  // namespace ardovance::ui
