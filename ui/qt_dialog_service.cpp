#include "ui/qt_dialog_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/blank_square_dialog.h"
#include "ui/dialogs/chit_chooser_dialog.h"
#include "ui/dialogs/choose_company_dialog.h"
#include "ui/dialogs/dialog_message.h"
#include "ui/dialogs/game_over_dialog.h"
#include "ui/dialogs/merger_statistics_dialog.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/options_chosen_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/share_option_dialog.h"
#include "ui/dialogs/share_stats_dialog.h"
#include "ui/dialogs/share_trade_dialog.h"
#include "ui/preferences.h"

namespace ardovance::ui {

QtDialogService::QtDialogService(QWidget* parent, Preferences* preferences)
    : m_parent(parent), m_preferences(preferences) {}

bool QtDialogService::messageBox(const std::string& text, const std::string& caption,
                                 MessageIcon icon, MessageButtons buttons) {
  const bool yesNo = buttons == MessageButtons::YesNo;
  QMessageBox box(messageBoxIcon(icon), QString::fromStdString(caption), messageText(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_parent);
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  const int answer = box.exec();
  return !yesNo || answer == QMessageBox::Yes;
}

int QtDialogService::chooseCompany(const Companies& companies) {
  return runChooseCompanyDialog(companies, m_parent);
}

ShareOption QtDialogService::shareOption(const std::string& playerName, int defunct, int survivor) {
  return runShareOptionDialog(playerName, defunct, survivor, m_parent);
}

void QtDialogService::mergerStatistics(const MergerReport& report) {
  runMergerStatisticsDialog(report, m_parent);
}

TradeRequest QtDialogService::trade(const TradeQuotes& quotes, int initialCompany) {
  return runShareTradeDialog(quotes, initialCompany, m_parent, dialogMessages());
}

int QtDialogService::chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) {
  return runChitChooserDialog(chitsPerHand, hand, mode, m_parent);
}

void QtDialogService::gameOver(const std::vector<GameOverLine>& lines) {
  GameOverDialog dialog(lines, m_parent);
  dialog.exec();
}

std::optional<std::string> QtDialogService::chooseFile(FileDialogMode mode,
                                                       const std::string& pattern) {
  const bool opening = mode == FileDialogMode::Open;
  QFileDialog dialog(m_parent,
                     opening ? QStringLiteral("Open Saved Game") : QStringLiteral("Save Game"));
  dialog.setNameFilter(QStringLiteral("Saved games (%1)").arg(QString::fromStdString(pattern)));
  if (opening) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("ard"));
  }
  if (m_preferences) {
    const QString folder = m_preferences->lastFolder();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
  }
  if (!opening && !m_proposedName.isEmpty()) dialog.selectFile(m_proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().constFirst();
  if (m_preferences) m_preferences->setLastFolder(QFileInfo(chosen).absolutePath());
  return chosen.toStdString();
}

void QtDialogService::beep() { QApplication::beep(); }

std::optional<std::string> QtDialogService::blankSquare(const GameState& state) {
  return runBlankSquareDialog(state, m_parent, dialogMessages());
}

bool QtDialogService::newGame(Roster& roster) { return runNewGameDialog(roster, m_parent); }

// The options as typed; the window has the engine correct them, with the
// messages over the main window.
bool QtDialogService::options(GameOptions& options) {
  OptionsDialog dialog(options, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  options = dialog.typedOptions();
  return true;
}

// The messages a dialog shows while it stays open go the way of every other.
MessageCallback QtDialogService::dialogMessages() {
  return [this](const DialogMessage& message) {
    messageBox(message.text, message.caption, message.icon, MessageButtons::Ok);
  };
}

void QtDialogService::about(const QString& version) {
  AboutDialog dialog(version, m_parent);
  dialog.exec();
}

void QtDialogService::shareStatistics(const GameState& state) {
  ShareStatsDialog dialog(state, m_parent);
  dialog.exec();
}

void QtDialogService::optionsChosen(const GameOptions& options) {
  OptionsChosenDialog dialog(options, m_parent);
  dialog.exec();
}

bool UnattendedDialogService::messageBox(const std::string& text, const std::string& caption,
                                         MessageIcon, MessageButtons buttons) {
  const QString line = QStringLiteral("%1: %2\n")
                           .arg(QString::fromStdString(caption),
                                messageText(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  std::fputs(line.toLocal8Bit().constData(), stderr);
  return buttons == MessageButtons::Ok;
}

}  // namespace ardovance::ui
