/*
 * Passes each hook call on to the window: redraws to its board, turn messages to its queue and
 * questions to its dialogs. Four of the questions first look in `given` for an answer supplied
 * beforehand, and ask the dialogs only when none fits. A supplied company, trade or chit is used
 * up by the question it answers, while a share option stays in place.
 */
#include "ui/window_hooks.h"

#include <utility>

#include "ui/announcer.h"
#include "ui/board_view.h"
#include "ui/main_window.h"

namespace ardovance::ui {

// Redraws

void WindowHooks::drawSquare(int column, int row) { m_window.board()->updateSquare(column, row); }

void WindowHooks::updateMenus(bool placed) { m_window.updateMenus(placed); }

void WindowHooks::recalcLayout() { m_window.recalcLayout(); }

void WindowHooks::repaintHandArea() { m_window.board()->updateHandArea(); }

void WindowHooks::redrawHandChit(int slot) { m_window.board()->updateHandChit(slot); }

void WindowHooks::drawPlayerPanel() {
  m_window.board()->updatePlayerPanel();
  m_window.refreshStandings();
}

void WindowHooks::repaintCompanyPanel() {
  m_window.board()->updateCompanyPanel();
  m_window.refreshStandings();
}

void WindowHooks::refreshGraph() { m_window.refreshGraph(); }

void WindowHooks::setViewHideText(bool chitsHidden) {
  m_window.board()->ribbon()->setChitsHidden(chitsHidden);
}

// Flow

void WindowHooks::pumpMessages() { m_window.pumpMessages(); }

void WindowHooks::post(Posted posted) { m_window.postTurn(posted); }

// Questions

int WindowHooks::chooseCompany(const Companies& companies) {
  // The supplied company must be a valid index and not yet open in `companies`. Otherwise it stays
  // in `given` and the dialog asks. std::exchange hands out the value and leaves the optional
  // empty, so the next question is not answered by it again.
  if (given.company && isCompany(*given.company) && !companies[*given.company].open()) {
    return *std::exchange(given.company, std::nullopt);
  }
  return m_window.dialogs().chooseCompany(companies);
}

ShareOption WindowHooks::shareOption(const std::string& playerName, int defunct, int survivor) {
  // Matched by player name and not cleared, so it answers every later question for that player
  // too; other players get the dialog.
  if (given.shareOption && playerName == given.player) return *given.shareOption;
  return m_window.dialogs().shareOption(playerName, defunct, survivor);
}

void WindowHooks::mergerStatistics(const MergerReport& report) {
  m_window.announcer()->sayNow(Announcer::mergerText(report));
  m_window.dialogs().mergerStatistics(report);
}

TradeRequest WindowHooks::trade(const TradeQuotes& quotes, int initialCompany) {
  if (given.trade) return *std::exchange(given.trade, std::nullopt);
  return m_window.dialogs().trade(quotes, initialCompany);
}

int WindowHooks::chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) {
  // Only a discard takes the supplied chit; a question in another mode leaves it there and goes to
  // the dialog.
  if (given.chit && mode == ChitChooserMode::Discard)
    return *std::exchange(given.chit, std::nullopt);
  return m_window.dialogs().chooseChit(chitsPerHand, hand, mode);
}

void WindowHooks::gameOver(const std::vector<GameOverLine>& lines) {
  m_window.recordFinishedGame();
  m_window.announcer()->sayNow(Announcer::gameOverText(lines));
  // The reason has to be set before gameOver() is called, and is emptied afterwards so that it
  // does not carry over to a later game.
  m_window.dialogs().setGameOverReason(m_window.gameOverReason());
  m_window.dialogs().gameOver(lines);
  m_window.dialogs().setGameOverReason(QString());
}

bool WindowHooks::messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                             MessageButtons buttons) {
  return m_window.dialogs().messageBox(text, caption, icon, buttons);
}

void WindowHooks::beep() { m_window.dialogs().beep(); }

std::optional<std::string> WindowHooks::chooseFile(FileDialogMode mode,
                                                   const std::string& pattern) {
  return m_window.dialogs().chooseFile(mode, pattern);
}

}  // namespace ardovance::ui
