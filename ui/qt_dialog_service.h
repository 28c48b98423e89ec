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

  void beep() override;
  void proposeSaveName(const QString& name) override { m_proposedName = name; }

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
  // A message box modal to `over` (the window or one of its dialogs); every
  // box of the service opens here.
  virtual void openMessageBox(QWidget* over, const std::string& text, const std::string& caption,
                              MessageIcon icon, MessageButtons buttons, Reply<bool> reply);
  // The messages a dialog shows while it stays open: boxes modal to it, one
  // at a time.
  MessagesOver dialogMessages();

 private:
  std::optional<ChooseCompanyDialog::Emblems> foundingEmblems() const;
  QStringList shareOptionFigures(const std::string& playerName, int defunct, int survivor) const;
  QMessageBox* newMessageBox(QWidget* over, const std::string& text, const std::string& caption,
                             MessageIcon icon, MessageButtons buttons);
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
  void beep() override {}
  void chooseFile(FileDialogMode, const std::string&,
                  Reply<std::optional<std::string>> reply) override {
    sendReply(reply, std::optional<std::string>());
  }
  // The engine takes the first closed.
  void chooseCompany(const Companies&, Reply<int> reply) override { sendReply(reply, 0); }
  void shareOption(const std::string&, int, int, Reply<ShareOption> reply) override {
    sendReply(reply, ShareOption::Sell);
  }
  void mergerStatistics(const MergerReport&, Reply<> reply) override { sendReply(reply); }
  void trade(const TradeQuotes&, int, Reply<TradeRequest> reply) override {
    sendReply(reply, TradeRequest{});
  }
  void chooseChit(int, const Hand&, ChitChooserMode, Reply<int> reply) override {
    sendReply(reply, 0);
  }
  void gameOver(const std::vector<GameOverLine>&, Reply<> reply) override { sendReply(reply); }
  void blankSquare(const GameState&, Reply<std::optional<std::string>> reply) override {
    sendReply(reply, std::optional<std::string>());
  }
  void newGame(const Roster&, Reply<std::optional<Roster>> reply) override {
    sendReply(reply, std::optional<Roster>());
  }
  void options(const GameOptions&, Reply<std::optional<GameOptions>> reply) override {
    sendReply(reply, std::optional<GameOptions>());
  }
  void about(const QString&, Reply<> reply) override { sendReply(reply); }
  // The advice is a message like any other, never played.
  void hint(const std::string& text, const std::string& caption, const QRect&,
            Reply<bool> reply) override {
    messageBox(text, caption, MessageIcon::Information, MessageButtons::Ok,
               [reply = std::move(reply)](bool) { sendReply(reply, false); });
  }
  void shareStatistics(const GameState&, Reply<> reply) override { sendReply(reply); }
  void optionsChosen(const GameOptions&, Reply<> reply) override { sendReply(reply); }

 protected:
  void openMessageBox(QWidget* over, const std::string& text, const std::string& caption,
                      MessageIcon icon, MessageButtons buttons, Reply<bool> reply) override;
};

}  // namespace ardovance::ui
