/*
 * Carries a game session's calls from the thread it runs on to the window's handlers. What the
 * session sends is queued under a lock, and one posted call drains the queue on the window's
 * thread. With a remote set, requests and answers go to it and its calls pass straight to the same
 * handlers, while the own session's mail stays queued until the remote is taken away.
 */
#include "ui/session_link.h"

#include "ui/network_link.h"

namespace ardovance::ui {

SessionLink::SessionLink(const ExpertBudget& budget, QObject* parent)
    : QObject(parent), m_session(*this, budget) {}

SessionLink::~SessionLink() { m_session.stop(); }

void SessionLink::send(Mail mail) {
  bool schedule = false;
  bool firstCopy = false;
  {
    const std::lock_guard lock(m_lock);
    // The flag is touched only for a Snapshot: the first finds it false and wakes settle, later
    // ones find it true.
    firstCopy = std::holds_alternative<Snapshot>(mail) && !std::exchange(m_copySent, true);
    m_mail.push_back(std::move(mail));
    // Three mails sent before the window gets round to them post one call, as only the first finds
    // the flag false.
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

std::uint64_t SessionLink::request(Request request) {
  if (m_remote) return m_remote->request(std::move(request));
  return m_session.request(std::move(request));
}

void SessionLink::answer(std::uint64_t question, Answer answer) {
  if (m_remote) {
    m_remote->answer(question, std::move(answer));
  } else {
    m_session.answer(question, std::move(answer));
  }
}

void SessionLink::setRemote(RemoteLink* remote) {
  if (remote == m_remote) return;
  // The old link's handlers capture this object, so they are emptied before another link takes
  // over.
  if (m_remote) {
    m_remote->onChanged = {};
    m_remote->onAsk = {};
    m_remote->onBeep = {};
    m_remote->onFinished = {};
  }
  m_remote = remote;
  if (remote) {
    m_session.allowTurnMessages(0);
    remote->onChanged = [this](const Snapshot& snapshot) {
      if (onChanged) onChanged(snapshot);
    };
    remote->onAsk = [this](const Question& question) {
      if (onAsk) onAsk(question);
    };
    remote->onBeep = [this] {
      if (onBeep) onBeep();
    };
    remote->onFinished = [this](const RequestDone& done) {
      if (onFinished) onFinished(done);
    };
    return;
  }
  // The own game drawn again as it stands: a request that changes nothing
  // still sends it whole.
  Request redraw;
  redraw.kind = RequestKind::Run;
  m_session.request(std::move(redraw));
  m_session.allowTurnMessages(std::nullopt);
}

bool SessionLink::deliver() {
  bool any = false;
  for (;;) {
    Mail mail;
    {
      const std::lock_guard lock(m_lock);
      // What the own session sends while online waits for its return.
      if (m_mail.empty() || m_remote) {
        // Cleared even when mail stays behind, so that the next send posts a call again; after a
        // remote is taken away, that call also drains what waited.
        m_scheduled = false;
        return any;
      }
      // Taken out under the lock but handled after it is released, since a handler may lead to
      // another send, which takes the same lock.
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
  // The timeout holds for each round, not for the whole wait. A round that delivers nothing ends
  // it, as the first one does while a remote is set.
  for (;;) {
    const Session::Settled settled = m_session.settle(timeout, patience);
    const bool delivered = deliver();
    if (settled == Session::Settled::TimedOut || !delivered) return settled;
  }
}

}  // namespace ardovance::ui
