#include "ui/session_link.h"

namespace ardovance::ui {

SessionLink::SessionLink(const ExpertBudget& budget, QObject* parent)
    : QObject(parent), m_session(*this, budget) {}

SessionLink::~SessionLink() { m_session.stop(); }

void SessionLink::send(Mail mail) {
  bool schedule = false;
  bool firstCopy = false;
  {
    const std::lock_guard lock(m_lock);
    firstCopy = std::holds_alternative<Snapshot>(mail) && !std::exchange(m_copySent, true);
    m_mail.push_back(std::move(mail));
    schedule = !std::exchange(m_scheduled, true);
  }
  if (firstCopy) m_copyCame.notify_all();
  // By name: the queued call is made entirely inside Qt, which hands it over
  // to the window's thread under its own lock.
  if (schedule) QMetaObject::invokeMethod(this, "deliverQueued", Qt::QueuedConnection);
}

void SessionLink::changed(const Snapshot& snapshot) { send(snapshot); }
void SessionLink::ask(const Question& question) { send(question); }
void SessionLink::beep() { send(Beep{}); }
void SessionLink::finished(const RequestDone& done) { send(done); }

bool SessionLink::deliver() {
  bool any = false;
  for (;;) {
    Mail mail;
    {
      const std::lock_guard lock(m_lock);
      if (m_mail.empty()) {
        m_scheduled = false;
        return any;
      }
      mail = std::move(m_mail.front());
      m_mail.pop_front();
    }
    any = true;
    if (const auto* snapshot = std::get_if<Snapshot>(&mail)) {
      if (onChanged) onChanged(*snapshot);
    } else if (const auto* question = std::get_if<Question>(&mail)) {
      if (onAsk) onAsk(*question);
    } else if (std::holds_alternative<Beep>(mail)) {
      if (onBeep) onBeep();
    } else if (onFinished) {
      onFinished(std::get<RequestDone>(mail));
    }
  }
}

Session::Settled SessionLink::settle(std::chrono::milliseconds timeout,
                                     std::chrono::milliseconds patience) {
  if (m_started) {
    std::unique_lock lock(m_lock);
    if (!m_copyCame.wait_for(lock, timeout, [this] { return m_copySent; })) {
      return Session::Settled::TimedOut;
    }
  }
  for (;;) {
    const Session::Settled settled = m_session.settle(timeout, patience);
    const bool delivered = deliver();
    if (settled == Session::Settled::TimedOut || !delivered) return settled;
  }
}

}  // namespace ardovance::ui
