#include "ui/turn_driver.h"

#include <QApplication>
#include <algorithm>

namespace ardovance::ui {

namespace {

// A modal dialog the window did not open itself is polled for; ours reopen
// the gate as they close.
constexpr int modalRetryMs = 20;

}  // namespace

TurnDriver::TurnDriver(SerialSource serial, Runner runner, QObject* parent)
    : QObject(parent), m_serial(std::move(serial)), m_runner(std::move(runner)) {
  m_modalRetry.setSingleShot(true);
  m_modalRetry.setInterval(modalRetryMs);
  connect(&m_modalRetry, &QTimer::timeout, this, &TurnDriver::schedule);
  // Never early: a coarse timer may fire a few percent before its time.
  m_pauseTimer.setSingleShot(true);
  m_pauseTimer.setTimerType(Qt::PreciseTimer);
  connect(&m_pauseTimer, &QTimer::timeout, this, &TurnDriver::schedule);
}

void TurnDriver::setComputerPause(std::chrono::milliseconds pause) {
  m_pause = std::max(pause, std::chrono::milliseconds(0));
  // A waiting turn waits for the new pause, counted from when it began.
  if (pausing()) {
    m_pauseTimer.stop();
    schedule();
  }
}

void TurnDriver::post(Work work, const Posted& message) {
  post(PostedWork{work, m_serial(), message});
}

void TurnDriver::post(PostedWork work) {
  m_queue.push_back(work);
  schedule();
}

void TurnDriver::leave() {
  if (--m_depth > 0) return;
  if (onSettled) onSettled();
  if (!m_queue.empty()) schedule();
  if (whenIdle) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!busy() && whenIdle) whenIdle();
        },
        Qt::QueuedConnection);
  }
}

void TurnDriver::schedule() {
  if (m_scheduled || m_queue.empty()) return;
  m_scheduled = true;
  QMetaObject::invokeMethod(this, &TurnDriver::runNext, Qt::QueuedConnection);
}

void TurnDriver::runNext() {
  m_scheduled = false;
  // One item per pass of the event loop, so input and paint come between turns.
  if (step()) schedule();
}

bool TurnDriver::step() {
  if (m_queue.empty() || busy()) return false;  // leave() schedules again
  if (QApplication::activeModalWidget() != nullptr) {
    m_modalRetry.start();
    return false;
  }
  if (whenIdle && whenIdle()) return true;
  if (m_queue.front().gameSerial != m_serial()) {
    takeFront();
    ++m_dropped;
    return true;
  }
  if (!pauseOver(m_queue.front())) return false;  // the pause timer schedules again
  m_waitingForReady =
      m_queue.front().work == Work::ComputerTurn && readyToRun && !readyToRun(m_queue.front());
  if (m_waitingForReady) return false;  // wake() schedules again
  const PostedWork work = takeFront();
  Busy hold(*this);
  m_runner(work);
  return true;
}

PostedWork TurnDriver::takeFront() {
  const PostedWork work = m_queue.front();
  m_queue.pop_front();
  m_pauseClock.invalidate();
  m_pauseTimer.stop();
  m_waitingForReady = false;
  return work;
}

bool TurnDriver::pauseOver(const PostedWork& front) {
  if (front.work != Work::ComputerTurn || m_pause.count() <= 0) return true;
  if (!m_pauseClock.isValid()) m_pauseClock.start();
  const qint64 left = m_pause.count() - m_pauseClock.elapsed();
  if (left <= 0) return true;
  m_pauseTimer.start(static_cast<int>(left));
  return false;
}

void TurnDriver::drain(int limit) {
  for (int ran = 0; ran < limit && !m_queue.empty(); ++ran) {
    if (step()) continue;
    if (!m_waitingForReady || !waitUntilReady) break;
    waitUntilReady();
    if (!step()) break;
  }
}

}  // namespace ardovance::ui
