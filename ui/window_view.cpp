// What the window shows of the session's state: each copy it sends drawn,
// the game followed (the turn log, the marks, the status bar, the title),
// and what the window says of it.
#include <QLabel>

#include "engine/money.h"
#include "engine/turns.h"
#include "ui/announcer.h"
#include "ui/board_view.h"
#include "ui/dialogs/shown_numbers.h"
#include "ui/main_window.h"
#include "ui/menus.h"
#include "ui/standings_dock.h"
#include "ui/turn_log_dock.h"

namespace ardovance::ui {

// Only squares whose code changed are drawn again; the panels and the hand
// follow every change.
void MainWindow::showSnapshot(const Snapshot& snapshot) {
  // Must come first: take() brings m_shown up to date, and nearly all the drawing below reads
  // m_shown, while the returned change tells which parts differ.
  const ShownGame::Change change = m_shown.take(snapshot, m_gestures->dragging());
  // A new layout ends in a repaint of the whole board, so the single squares are skipped then.
  // They are also held back while drawing is suspended.
  if (change.resized || snapshot.relayout) {
    recalcLayout();
  } else if (!m_shown.state.drawingSuspended) {
    for (const auto& [column, row] : change.squares) m_board->updateSquare(column, row);
  }
  if (change.companyPanel) m_board->updateCompanyPanel();
  // The hand and the player panel follow what they show (followGame).
  if (snapshot.menusChanged) updateMenus(snapshot.placed);
  if (snapshot.graphChanged) refreshGraph();
  // Each turn brings its own before, placed and after states, so several turns in one snapshot are
  // each told correctly, although m_shown holds just the latest state.
  for (const PlayedTurn& turn : snapshot.turns) {
    m_log->addLine(QString::fromStdString(turn.line));
    m_announcer->say(Announcer::turnText(*turn.before, *turn.placed, *turn.after));
  }
  // In the middle of a person's step only the drawing follows.
  if (snapshot.midCall && !snapshot.computerMoving) {
    // Returning here keeps a half-made step out of the autosave, the observed marks and the turn
    // announcement. A computer's step goes on to followGame() even in mid-call.
    m_board->refreshPanels();
    showMarks();
    return;
  }
  followGame();
}

void MainWindow::updateMenus(bool placed) {
  m_menus->apply(m_shown.state, placed);
  m_actions->setUndoRedo(m_shown.canUndo, m_shown.canRedo);
  // A hint's outline goes once the game has moved past the position it was given for.
  if (m_board->hintMarks() && !m_board->hintCurrent()) m_board->setHintMarks(std::nullopt);
  m_board->ribbon()->setChitsHidden(m_shown.state.chitsHidden);
}

void MainWindow::recalcLayout() {
  m_board->recalcLayout();
  m_board->update();
}

void MainWindow::refreshStandings() {
  // A hidden dock costs nothing, but it keeps its old figures until a refresh finds it visible.
  if (m_standings->isVisible()) m_standings->showStandings(m_shown.state);
}

void MainWindow::followGame() {
  m_board->refreshPanels();
  m_autosave.follow(m_shown.state, extraShown(Preferences::Extra::Autosave));
  showSinceYourTurn();
  showThinking();
  refreshStandings();
  updateTitle();
  // A step just made or taken back changes what Undo and Redo offer.
  m_actions->setUndoRedo(m_shown.canUndo, m_shown.canRedo);
  // The marks observe the new state before they are drawn; the other way round the board would lag
  // one state behind.
  m_marks.observe(m_shown.state);
  showMarks();
  const GameState& s = m_shown.state;
  // Several snapshots can arrive within one turn; the remembered stamp lets a person's turn be
  // announced once. noGame is tested first, so current() isn't asked without a game.
  if (!s.noGame && !s.current().isComputer && m_toldTurn != turnStamp(s)) {
    m_toldTurn = turnStamp(s);
    m_announcer->say(Announcer::humanTurnText(s));
  }
}

// Both trackers restart before their displays are refreshed, so nothing from the earlier game is
// shown again.
void MainWindow::restartFollowing() {
  m_since.restart();
  m_changes->clear();
  showSinceYourTurn();
  showThinking();
  refreshStandings();
  m_log->clear();
  m_marks.restart(m_shown.state);
  showMarks();
}

QString MainWindow::sinceYourTurn() const { return m_changes->text(); }

void MainWindow::showSinceYourTurn() {
  const bool shown = extraShown(Preferences::Extra::SinceYourTurn);
  // follow() runs even while the line is hidden and is told so. No value means the text stays as
  // it is.
  if (const std::optional<QString> line = m_since.follow(m_shown.state, shown)) {
    m_changes->setText(*line);
  }
}

QString MainWindow::gameOverReason() const {
  if (!extraShown(Preferences::Extra::WhyGameEnded)) return {};
  // The board is tested first, so its reason wins when the pool has run out too; the pool's reason
  // is reached by elimination.
  if (boardFinished(m_shown.state)) {
    return tr("Only one company is left on the board, and no new company can start.");
  }
  return tr("The pool of chits ran out, and the turns that follow it have been played.");
}

void MainWindow::showThinking() {
  const GameState& s = m_shown.state;
  const bool thinking =
      !s.noGame && s.current().isComputer && extraShown(Preferences::Extra::ThinkingMark);
  if (thinking) {
    // The label is found by its object name, which has to stay the same where m_thinking is built.
    m_thinking->findChild<QLabel*>(QStringLiteral("thinkingText"))
        ->setText(tr("%1 is thinking").arg(QString::fromStdString(s.current().name)));
  }
  m_thinking->setVisible(thinking);
}

void MainWindow::showMarks() {
  // An empty set wipes the marks when they are off, while m_marks goes on following, so turning
  // them on shows them at once.
  m_board->setMarkedSquares(marksShown() ? m_marks.shown() : SquareSet{});
}

QString MainWindow::whereAmIText() const {
  const GameState& s = m_shown.state;
  if (s.noGame) return tr("No game is being played");
  const Player& player = s.current();
  const QString name = QString::fromStdString(player.name);
  QStringList parts;
  if (player.isComputer) {
    parts << tr("%1 to move, a computer").arg(name);
  } else {
    parts << (s.placedThisTurn ? tr("%1 to move: buy shares or end the turn").arg(name)
                               : tr("%1 to move: place a chit").arg(name));
  }
  parts << tr("cash %1").arg(moneyShown(player.cash));
  // Companies are numbered from 1 to companyCount inclusive. Open ones are listed even with no
  // shares held: with two open, the text has four parts, namely the mover, the cash and one for
  // each company.
  for (int k = 1; k <= companyCount; ++k) {
    if (!s.companies[k].open()) continue;
    parts << tr("%1 at %2, %3 held")
                 .arg(QString::fromUtf8(companyTable[k].shortName),
                      moneyShown(s.companies[k].price))
                 .arg(countShown(player.shares[k]));
  }
  return parts.join(tr("; "));
}
}  // namespace ardovance::ui
