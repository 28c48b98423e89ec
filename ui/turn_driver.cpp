#include "ui/turn_driver.h"

#include <QApplication>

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
}

void TurnDriver::post(Work work, QPoint point, std::uint32_t engineSerial) {
  post(PostedWork{work, m_serial(), engineSerial, point});
}

void TurnDriver::post(PostedWork work) {
  m_queue.push_back(work);
  schedule();
}

void TurnDriver::leave() {
  if (--m_depth > 0) return;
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
  const PostedWork work = m_queue.front();
  m_queue.pop_front();
  if (work.gameSerial != m_serial()) {
    ++m_dropped;
    return true;
  }
  Busy hold(*this);
  m_runner(work);
  return true;
}

void TurnDriver::drain(int limit) {
  for (int ran = 0; ran < limit && !m_queue.empty(); ++ran) {
    if (!step()) break;
  }
}

}  // namespace ardovance::ui
