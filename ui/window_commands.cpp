// The window's commands: each action's one handler. Every command arrives
// here, from its menu item, its key, its ribbon button or a screen reader's
// action; the rules' own become requests to the session.
#include <QApplication>

#include "ui/announcer.h"
#include "ui/board_view.h"
#include "ui/main_window.h"
#include "ui/menus.h"

namespace ardovance::ui {

void MainWindow::connectCommands() {
  const Actions& a = *m_actions;
  const auto newGame = [this](RequestKind kind) {
    send(kind, [this](const RequestDone& finished) {
      if (!finished.success) return;
      gameIsFile(QString());
      restartFollowing();
    });
  };
  onCommand(a.newSameOptions, [newGame] { newGame(RequestKind::NewGameSameOptions); });
  onCommand(a.newNewOptions, [newGame] { newGame(RequestKind::NewGameNewOptions); });
  onCommand(a.openGame, [this] { openGameCommand(); });
  onCommand(a.saveGame, [this] { saveGameCommand(); });
  onCommand(a.exitGame, [this] {
    // Through the close query, after this command has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  });
  onCommand(a.buySellShares, [this] { m_gestures->buySell(); });
  // A double click at the client's origin: square A1 preselects its company.
  onCommand(a.ribbonBuySell, [this] { m_gestures->doubleClickAt(QPoint(0, 0)); });
  onCommand(a.discardChit, [this] { send(RequestKind::Discard); });
  onCommand(a.viewHideChits, [this] { send(RequestKind::ToggleChits); });
  onCommand(a.placeChit, [this] { send(RequestKind::PlaceFromList); });
  onCommand(a.sellAllShares, [this] { send(RequestKind::SellAll); });
  onCommand(a.changeToComputer, [this] { send(RequestKind::ChangeToComputer); });
  onCommand(a.changeToHuman, [this] { send(RequestKind::ChangeToHuman); });
  onCommand(a.endTurn, [this] { send(RequestKind::EndTurn); });
  onCommand(a.hideChitsOnPlay, [this] { send(RequestKind::HideOnPlay); });
  onCommand(a.showDiscards, [this] { send(RequestKind::ShowDiscards); });
  onCommand(a.about, [this] { m_dialogs->about(QStringLiteral(ARDOVANCE_VERSION), Reply<>()); });
  onCommand(a.showOptions, [this] { m_dialogs->optionsChosen(m_shown.state.options, Reply<>()); });
  onCommand(a.info, [this] { m_dialogs->shareStatistics(m_shown.state, Reply<>()); });
  onCommand(a.showGraph, [this] { m_graph.showOrRaise(m_shown.state); });
  onToggle(a.markNewSquares, [this](bool on) { setMarksShown(on); });
  onToggle(a.decisionAids, [this](bool on) { setDecisionAids(on); });
  onToggle(a.undoShown, [this](bool on) { setUndoShown(on); });
  onToggle(a.fileInTitle, [this](bool on) { setFileInTitle(on); });
  onToggle(a.announcements, [this](bool on) { setAnnouncements(on); });
  onCommand(a.whereAmI, [this] { m_announcer->answer(whereAmIText()); });
  onCommand(a.hint, [this] { showHint(); });
  for (const Preferences::Extra extra :
       {Preferences::Extra::ThinkingMark, Preferences::Extra::SinceYourTurn,
        Preferences::Extra::WhyGameEnded, Preferences::Extra::GraphMarks,
        Preferences::Extra::Autosave}) {
    onToggle(a.extra(extra), [this, extra](bool on) { setExtraShown(extra, on); });
  }
  onCommand(a.playHint, [this] { playHint(); });
  onCommand(a.statistics, [this] { showStatistics(); });
  onToggle(a.recordGames, [this](bool on) { setRecordGames(on); });
  onCommand(a.undo, [this] {
    m_gestures->endDrag();
    send(RequestKind::Undo);
  });
  onCommand(a.redo, [this] {
    m_gestures->endDrag();
    send(RequestKind::Redo);
  });
  onCommand(a.clearRecent, [this] {
    m_preferences->clearRecentFiles();
    showRecentFiles();
  });
  onCommand(a.help, [this] { m_help.showOrRaise(); });
  for (int i = 0; i < Preferences::maxRecentFiles; ++i) {
    onCommand(a.recent(i), [this, i] { openRecent(i); });
  }
  for (const PaceRow& row : paceTable) {
    onCommand(a.pace(row.pace), [this, pace = row.pace] { setComputerPace(pace); });
  }
}

void MainWindow::onCommand(QAction* action, std::function<void()> body) {
  connect(action, &QAction::triggered, this, [this, action, body = std::move(body)] {
    if (refusedOverQuestion(action)) return;
    body();
  });
}

void MainWindow::onToggle(QAction* action, std::function<void(bool)> body) {
  connect(action, &QAction::triggered, this, [this, action, body = std::move(body)](bool on) {
    if (refusedOverQuestion(action)) return;
    body(on);
  });
}

void MainWindow::runCommand(QAction* action) {
  if (action->isEnabled()) {
    action->trigger();
  } else {
    Actions::run(action);
  }
}

// While a dialog is open the window takes no command but the close query,
// as a window-modal dialog would have it: a screen reader's press of a menu
// item, a timer or a queued call must not reach the rules behind the
// dialog's back, and the tick Qt turned goes back.
bool MainWindow::refusedOverQuestion(QAction* action) {
  if (action == m_actions->exitGame || QApplication::activeModalWidget() == nullptr) return false;
  keepTick(action);
  return true;
}

void MainWindow::keepTick(QAction* action) {
  if (!action->isCheckable()) return;
  if (action->actionGroup() == m_actions->paces) {
    m_actions->pace(m_preferences->pace())->setChecked(true);
  } else if (action == m_actions->hideChitsOnPlay) {
    action->setChecked(m_shown.state.options.hideChitsOnPlay);
  } else if (action == m_actions->showDiscards) {
    action->setChecked(m_shown.state.showDiscards);
  } else {
    action->setChecked(!action->isChecked());
  }
}

void MainWindow::showHint() { send(hintRequest(RequestKind::Hint)); }

void MainWindow::playHint() { send(hintRequest(RequestKind::PlayHint)); }

Request MainWindow::hintRequest(RequestKind kind) const {
  Request request;
  request.kind = kind;
  // The advised trades go through Buy/Sell, as the menu command's.
  request.target = m_gestures->buySellTarget();
  return request;
}

}  // namespace ardovance::ui
