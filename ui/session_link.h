// The window's side of the game session: the session runs on a thread of
// its own and calls its view there; the link keeps each call in a mailbox
// and hands it to the window's thread with one queued call, in the order
// they were made. Requests and answers go the other way, from any thread.
#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <variant>

#include "session/session.h"

namespace ardovance::ui {

class RemoteLink;

class SessionLink : public QObject, public SessionView {
  Q_OBJECT

 public:
  explicit SessionLink(const ExpertBudget& budget = defaultExpertBudget(),
                       QObject* parent = nullptr);
  // Ends the session first: nothing reaches a window being taken down.
  ~SessionLink() override;

  Session& session() { return m_session; }
  void start() {
    m_started = true;
    m_session.start();
  }
  std::uint64_t request(Request request);
  void answer(std::uint64_t question, Answer answer);

  // While online the window views a table on a server: requests and answers
  // go to `remote`, and only what it sends reaches the window. The own game
  // waits meanwhile, its computer turns held, and is shown again when the
  // link is given back (null).
  void setRemote(RemoteLink* remote);
  RemoteLink* remote() const { return m_remote; }

  // Called on the window's thread with what the session sent.
  std::function<void(const Snapshot&)> onChanged;
  std::function<void(const Question&)> onAsk;
  std::function<void()> onBeep;
  std::function<void(const RequestDone&)> onFinished;

  // Hands over at once what the session has sent; returns whether there was
  // anything.
  bool deliver();
  // For tests and the screenshot: waits (on the session, never in an event
  // loop) until the session is idle or waits for a person's answer, and
  // hands over what it sent; again while what was handed over gives it more
  // to do (a scripted answer).
  Session::Settled settle(std::chrono::milliseconds timeout = std::chrono::seconds(120),
                          std::chrono::milliseconds patience = std::chrono::seconds(5));

  // The session's calls, on its thread.
  void changed(const Snapshot& snapshot) override;
  void ask(const Question& question) override;
  void beep() override;
  void finished(const RequestDone& done) override;

 private Q_SLOTS:
  void deliverQueued() { deliver(); }

 private:
  struct Beep {};
  using Mail = std::variant<Snapshot, Question, Beep, RequestDone>;
  void send(Mail mail);

  // The session sends its first copy of the game from its thread as it
  // starts, which its own settle does not wait for (m_copySent under m_lock).
  bool m_started = false;
  bool m_copySent = false;
  std::condition_variable m_copyCame;
  std::mutex m_lock;
  std::deque<Mail> m_mail;
  bool m_scheduled = false;
  RemoteLink* m_remote = nullptr;
  Session m_session;  // last: it ends before the mailbox goes
};

}  // namespace ardovance::ui
