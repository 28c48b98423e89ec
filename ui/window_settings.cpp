// The View menu's choices, the pace and the record's tick: each kept in its
// action's tick and in the preferences, and shown at once.
#include <QLabel>

#include "ui/board_view.h"
#include "ui/main_window.h"
#include "ui/menus.h"

namespace ardovance::ui {

// The choice is stored before the redraw, because showMarks() asks marksShown() afresh instead of
// being handed the value.
void MainWindow::setMarksShown(bool shown) {
  m_actions->markNewSquares->setChecked(shown);
  m_preferences->setMarksShown(shown);
  showMarks();
}

void MainWindow::setDecisionAids(bool shown) {
  m_actions->decisionAids->setChecked(shown);
  m_preferences->setDecisionAids(shown);
  // The dialogs get the address of the shown state, not a copy; null turns the aids off.
  m_dialogs->setDecisionAids(shown ? &m_shown.state : nullptr);
  m_board->setTipsShown(shown);
}

void MainWindow::setUndoShown(bool shown) {
  m_menus->setUndoShown(shown);
  m_preferences->setUndoShown(shown);
  // Once shown again, the two actions take what the shown game allows at that moment.
  if (shown) m_actions->setUndoRedo(m_shown.canUndo, m_shown.canRedo);
}

void MainWindow::setFileInTitle(bool shown) {
  m_actions->fileInTitle->setChecked(shown);
  m_preferences->setFileInTitle(shown);
  updateTitle();
}

void MainWindow::setAnnouncements(bool on) {
  m_actions->announcements->setChecked(on);
  m_preferences->setAnnouncements(on);
}

void MainWindow::setExtraShown(Preferences::Extra extra, bool shown) {
  m_actions->extra(extra)->setChecked(shown);
  m_preferences->setExtraShown(extra, shown);
  // Extras without a case need nothing here: the autosave and the game's ending reason, for
  // example, are looked up when used. Turning SinceYourTurn on writes no line yet; the next
  // showSinceYourTurn() can.
  switch (extra) {
    case Preferences::Extra::ThinkingMark:
      showThinking();
      break;
    case Preferences::Extra::SinceYourTurn:
      if (!shown) m_changes->clear();
      break;
    case Preferences::Extra::GraphMarks:
      m_graph.setMarksShown(shown);
      break;
    default:
      break;
  }
}

void MainWindow::setComputerPace(ComputerPace pace) {
  // The pause goes straight to the session, not through send() as a request.
  m_link->session().setComputerPause(pauseOf(pace));
  m_actions->pace(pace)->setChecked(true);
  m_preferences->setPace(pace);
}

void MainWindow::setRecordGames(bool record) {
  m_actions->recordGames->setChecked(record);
  m_preferences->setRecordGames(record);
}
}  // namespace ardovance::ui
