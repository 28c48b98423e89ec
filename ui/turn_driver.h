// The window's posted work (the engine's turn messages, the hand toggle,
// start-up) as a queue run from the event loop, one item per pass, in the
// order posted. Each item carries the game it was posted in and is dropped
// when that game is gone.
//
// Work never runs inside an engine call nor while a modal dialog is open: Qt
// runs queued calls inside every nested event loop (a message box's exec(),
// the pump of a computer turn), so the queue is gated by a busy depth that
// engine calls and dialogs hold, and by the application's modal widget. When
// the gate opens the queue is scheduled again.
//
// A computer turn at the front of the queue first waits out the pause the
// player chose, on a timer: the event loop runs meanwhile, so the window
// paints, its menus work and a close query can end the game, which drops the
// waiting turn. The queue keeps its order: work posted behind the turn waits
// with it. A computer turn that needs work done off this thread first (the
// Expert's search) then waits the same way until that work is ready.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/engine_hooks.h"

namespace ardovance::ui {

enum class Work : std::uint8_t { Startup, EndTurn, ToggleChits, ComputerTurn };

struct PostedWork {
  Work work = Work::Startup;
  std::uint32_t gameSerial = 0;  // the game it belongs to
  Posted message;                // the engine's own, for EndTurn and ComputerTurn
};

class TurnDriver : public QObject {
  Q_OBJECT

 public:
  using SerialSource = std::function<std::uint32_t()>;
  using Runner = std::function<void(const PostedWork&)>;

  TurnDriver(SerialSource serial, Runner runner, QObject* parent = nullptr);

  // Queues work of the current game.
  void post(Work work, const Posted& message = {});
  void post(PostedWork work);

  // Held while an engine call runs or a dialog is open.
  class Busy {
   public:
    explicit Busy(TurnDriver& driver) : m_driver(driver) { ++m_driver.m_depth; }
    ~Busy() { m_driver.leave(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TurnDriver& m_driver;
  };
  bool busy() const { return m_depth > 0; }
  // Called each time the last engine call or dialog ends, before anything
  // else runs: the moment to look at what the call changed.
  std::function<void()> onSettled;
  // Called from the event loop after the last engine call or dialog ends,
  // and before each queued item: returns whether it did something (a close
  // asked for during an engine call), which then goes before the queue.
  std::function<bool()> whenIdle;

  bool idle() const { return m_queue.empty(); }
  std::size_t pending() const { return m_queue.size(); }
  // How many queued items were dropped because their game was gone.
  long dropped() const { return m_dropped; }

  // The pause before each computer turn; zero runs it as soon as it is first.
  void setComputerPause(std::chrono::milliseconds pause);
  std::chrono::milliseconds computerPause() const { return m_pause; }
  // Whether a computer turn at the front is waiting out its pause.
  bool pausing() const { return m_pauseClock.isValid(); }

  // Asked once a computer turn at the front has waited out its pause:
  // whether it may run now. When not, it stays first until wake().
  std::function<bool(const PostedWork&)> readyToRun;
  // Called by drain() to block until a turn that is not ready becomes so.
  std::function<void()> waitUntilReady;
  // What a waiting turn needed is ready: try the queue again.
  void wake() { schedule(); }
  // Whether the computer turn at the front waits for readyToRun.
  bool waitingForReady() const { return m_waitingForReady; }

  // Runs the queue from the event loop until it is empty or `limit` items
  // ran; for tests and the screenshot, never from inside an engine call.
  void drain(int limit = 100000);

 private:
  void leave();
  void schedule();
  void runNext();
  // Runs the first item if the gate is open; returns whether the queue moved.
  bool step();
  // Whether the front item may run now; starts or resumes its pause if not.
  bool pauseOver(const PostedWork& front);
  PostedWork takeFront();

  SerialSource m_serial;
  Runner m_runner;
  std::deque<PostedWork> m_queue;
  int m_depth = 0;
  bool m_scheduled = false;
  long m_dropped = 0;
  QTimer m_modalRetry;
  std::chrono::milliseconds m_pause{0};
  QElapsedTimer m_pauseClock;  // valid while the front computer turn waits
  bool m_waitingForReady = false;
  QTimer m_pauseTimer;
};

}  // namespace ardovance::ui
