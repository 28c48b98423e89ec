// The window's commands: each action's one handler, and what may be done
// while a computer moves. Every command arrives here, from its menu item,
// its key, its ribbon button or a screen reader's action.
#include <QApplication>

#include "engine/gestures.h"
#include "engine/trading.h"
#include "engine/turns.h"
#include "engine/undo.h"
#include "ui/announcer.h"
#include "ui/board_view.h"
#include "ui/main_window.h"
#include "ui/menus.h"

namespace ardovance::ui {

void MainWindow::connectCommands() {
  const Actions& a = *m_actions;
  onCommand(a.newSameOptions, [this] { newGameSameOptions(); });
  onCommand(a.newNewOptions, [this] { newGameNewOptions(); });
  onCommand(a.openGame, [this] { openGameCommand(); });
  onCommand(a.saveGame, [this] { saveGameCommand(); });
  onCommand(a.exitGame, [this] {
    // Through the close query, after this command has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  });
  onCommand(a.buySellShares, [this] {
    // The point x = squareWidth * layoutHeight on the top row.
    const Layout& layout = m_board->boardLayout();
    doubleClickOn(QPoint(layout.squareWidth() * layout.layoutHeight(), 0));
  });
  // A double click at the client's origin: square A1 preselects its company.
  onCommand(a.ribbonBuySell, [this] { doubleClickOn(QPoint(0, 0)); });
  onCommand(a.discardChit, [this] { discardChit(m_game); });
  onCommand(a.viewHideChits, [this] { post(Work::ToggleChits); });
  onCommand(a.placeChit, [this] { placeChitFromList(); });
  onCommand(a.sellAllShares, [this] { sellAllShares(m_game); });
  onCommand(a.changeToComputer, [this] { changeToComputer(m_game); });
  onCommand(a.changeToHuman, [this] { requestChangeToHuman(m_game); });
  onCommand(a.endTurn, [this] { requestEndTurn(m_game); });
  onCommand(a.hideChitsOnPlay, [this] { toggleHideOnPlay(); });
  onCommand(a.showDiscards, [this] { toggleShowDiscards(); });
  onCommand(a.about, [this] { m_dialogs->about(QStringLiteral(ARDOVANCE_VERSION)); });
  onCommand(a.showOptions, [this] { m_dialogs->optionsChosen(m_game.state.options); });
  onCommand(a.info, [this] { m_dialogs->shareStatistics(m_game.state); });
  onCommand(a.showGraph, [this] { m_graph.showOrRaise(m_game.state); });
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
    endDrag();
    requestUndo(m_game);
  });
  onCommand(a.redo, [this] {
    endDrag();
    requestRedo(m_game);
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
    if (!admitCommand(action)) {
      keepTick(action);
      return;
    }
    TurnDriver::Busy hold(*m_driver);
    body();
  });
}

void MainWindow::onToggle(QAction* action, std::function<void(bool)> body) {
  connect(action, &QAction::triggered, this, [this, action, body = std::move(body)](bool on) {
    if (!admitCommand(action)) {
      keepTick(action);
      return;
    }
    TurnDriver::Busy hold(*m_driver);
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

void MainWindow::keepTick(QAction* action) {
  if (!action->isCheckable()) return;
  if (action->actionGroup() == m_actions->paces) {
    for (const PaceRow& row : paceTable) {
      if (row.pause == m_driver->computerPause()) m_actions->pace(row.pace)->setChecked(true);
    }
  } else if (action == m_actions->hideChitsOnPlay) {
    action->setChecked(m_game.state.options.hideChitsOnPlay);
  } else if (action == m_actions->showDiscards) {
    action->setChecked(m_game.state.showDiscards);
  } else {
    action->setChecked(!action->isChecked());
  }
}

// Commands: a gesture is decided by the engine when it is made, so that a
// refusal shows at once and nothing of it waits behind a computer's turn.
bool MainWindow::admitCommand(const QAction* action) {
  // The close query waits by itself until the engine call is over.
  const bool computerMoves = !m_game.state.noGame && m_game.state.current().isComputer &&
                             QApplication::activeModalWidget() == nullptr;
  return (computerMoves && offeredWhileComputerMoves(action)) || action == m_actions->exitGame ||
         admitGesture(refusalOf(action));
}

// What a person may do while a computer moves, its search or its call to the
// rules included: the computer's own menu and the view's choices. None of
// them plays a step, and every search reads a copy of the game.
bool MainWindow::offeredWhileComputerMoves(const QAction* action) const {
  const Actions& a = *m_actions;
  for (const QAction* offered :
       {a.exitGame, a.showOptions, a.info, a.showGraph, a.changeToHuman, a.showDiscards, a.turnLog,
        a.markNewSquares, a.standings, a.statistics, a.recordGames, a.decisionAids, a.undoShown,
        a.fileInTitle, a.help, a.about}) {
    if (action == offered) return true;
  }
  return action->actionGroup() == a.paces;
}

// How the rules meet a command while a computer is to move.
MainWindow::Refusal MainWindow::refusalOf(const QAction* action) const {
  const Actions& a = *m_actions;
  for (const QAction* thinking : {a.buySellShares, a.ribbonBuySell, a.discardChit, a.placeChit,
                                  a.sellAllShares, a.endTurn, a.undo, a.redo}) {
    if (action == thinking) return Refusal::ComputerThinking;
  }
  return action == a.hint ? Refusal::Beep : Refusal::Silent;
}

}  // namespace ardovance::ui
