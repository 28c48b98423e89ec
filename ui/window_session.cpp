// The window's side of the session: requests go out stamped with the turn the
// window shows, their ends come back, tests wait here for the session to
// settle, and closing the window is the session's close query.
#include <QApplication>
#include <QCloseEvent>

#include "ui/main_window.h"

namespace ardovance::ui {

Session::Settled MainWindow::settle() {
  if (m_startupPending) startup();
  // What a delivery sends is settled by the settle under way.
  if (m_settling) return Session::Settled::Idle;
  m_settling = true;
  // A computer's pause is not waited through: the window runs meanwhile.
  const Session::Settled settled = m_link->settle(std::chrono::seconds(120), {});
  m_settling = false;
  return settled;
}

bool MainWindow::idle() {
  using namespace std::chrono_literals;
  return m_link->session().settle(0ms, 0ms) == Session::Settled::Idle && !m_link->deliver();
}

void MainWindow::onSession(std::function<void(Game&)> work) {
  Request request;
  request.kind = RequestKind::Run;
  request.run = std::move(work);
  m_link->request(std::move(request));
  settle();
}

namespace {

// The requests of a person's turn: stale once that turn is over.
bool stampedWithTurn(RequestKind kind) {
  switch (kind) {
    case RequestKind::DoubleClick:
    case RequestKind::DragStart:
    case RequestKind::Drop:
    case RequestKind::PlaceFromList:
    case RequestKind::Discard:
    case RequestKind::SellAll:
    case RequestKind::EndTurn:
    case RequestKind::Undo:
    case RequestKind::Redo:
    case RequestKind::Hint:
    case RequestKind::PlayHint:
    case RequestKind::ChangeToComputer:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::uint64_t MainWindow::send(Request request, std::function<void(const RequestDone&)> then) {
  // A gesture that reaches the window past an open dialog (a screen reader,
  // a timer, a queued call) is refused here, at once, rather than meet the
  // rules after the dialog; only the close query goes through.
  if (QApplication::activeModalWidget() != nullptr && request.kind != RequestKind::EndGame &&
      request.kind != RequestKind::Run) {
    return 0;
  }
  // Stamped with no game on too: a gesture at an empty board must not reach
  // the game that a moment later replaces it.
  if (!request.givenIn && stampedWithTurn(request.kind)) {
    request.givenIn = turnStamp(m_shown.state);
    request.computerToMove = !m_shown.state.noGame && m_shown.state.current().isComputer;
  }
  request.overQuestion = m_questionsOpen > 0;
  const std::uint64_t number = m_link->request(std::move(request));
  m_outstanding.insert(number);
  if (then) m_then[number] = std::move(then);
  if (m_settleEach) settle();
  return number;
}

std::uint64_t MainWindow::send(RequestKind kind, std::function<void(const RequestDone&)> then) {
  Request request;
  request.kind = kind;
  return send(std::move(request), std::move(then));
}

void MainWindow::done(const RequestDone& finished) {
  m_outstanding.erase(finished.number);
  const auto then = m_then.find(finished.number);
  if (then == m_then.end()) return;
  const std::function<void(const RequestDone&)> call = std::move(then->second);
  m_then.erase(then);
  call(finished);
}

void MainWindow::startup() {
  if (!std::exchange(m_startupPending, false)) return;
  updateMenus(m_shown.state.placedThisTurn);
  recalcLayout();
  importEarlierRecord();
  offerAutosave();
}

// Closing is the session's close query: the window closes once the game it
// shows has ended.

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_mayClose) {
    m_preferences->setWindowLayout(saveGeometry(), saveState());
    event->accept();
    return;
  }
  event->ignore();
  // Over a box of the window's own the close is refused; over a question
  // the session asks the close query once it is answered.
  if (m_closeAsked || (QApplication::activeModalWidget() != nullptr && m_questionsOpen == 0)) {
    return;
  }
  m_closeAsked = true;
  m_inCloseEvent = true;
  send(RequestKind::EndGame, [this](const RequestDone& finished) {
    m_closeAsked = false;
    if (!finished.success) return;
    // The player ended the game: it is not offered again.
    m_autosave.discard();
    m_mayClose = true;
    if (!m_inCloseEvent) close();
  });
  m_inCloseEvent = false;
  // Answered at once: this close goes through.
  if (m_mayClose) {
    m_preferences->setWindowLayout(saveGeometry(), saveState());
    event->accept();
  }
}

}  // namespace ardovance::ui
