// The one game session: it owns the game (state, random source, undo
// history), its posted turn messages and its computer players, and it is the
// only code that calls the rules. Views send it requests and answer its
// questions; it sends them what changed.
//
// start() runs it on a thread of its own, where a question waits for its
// answer and the computer's pause is waited out while the views' threads
// stay free. runInline() runs what is queued on the caller's thread instead,
// for tools and tests whose view answers each question as it is asked.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "computer/expert_player.h"
#include "engine/game.h"
#include "question.h"
#include "request.h"
#include "session_view.h"
#include "turn_queue.h"

namespace ardovance {

class Session {
 public:
  explicit Session(SessionView& view, const ExpertBudget& budget = defaultExpertBudget());
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs the session on its own thread until stop() or the end.
  void start();
  // Ends the session: the question waiting gets its cancelled answer, a
  // search stops, nothing queued runs any more. Waits for the thread.
  void stop();
  // Runs what is queued on this thread until nothing is left, pauses waited
  // out; a question not answered inside SessionView::ask is cancelled.
  void runInline();

  // Thread-safe. Returns the request's number, told again when it is done.
  std::uint64_t request(Request request);
  // Thread-safe. An answer to a question no longer asked is dropped.
  void answer(std::uint64_t question, Answer answer);

  // The pause before each computer turn; a turn already waiting waits for
  // the new pause, counted from when it began.
  void setComputerPause(std::chrono::milliseconds pause);
  // The Expert's search of its move; tests put a slow one in its place.
  using ExpertSearch = std::function<ExpertMove(const GameState&, int seat, std::uint64_t seed,
                                                const ExpertBudget&)>;
  void setExpertSearch(ExpertSearch search);

  enum class Settled : std::uint8_t { Idle, Asking, TimedOut };
  // Waits until nothing is queued or running (a computer's pause is waited
  // through), or a question waits for its answer.
  Settled settle(std::chrono::milliseconds timeout = std::chrono::seconds(120));
  // The question waiting for its answer, 0 for none.
  std::uint64_t asking() const;

 private:
  class Hooks;
  struct Queued {
    std::uint64_t number = 0;
    Request request;
    bool duringQuestion = false;  // arrived while a question was open
  };
  struct TurnMessage {};  // the turn queue's next message, in its place among the requests
  using Item = std::variant<Queued, TurnMessage>;

  void loop();
  // Takes the next item to run now; with `lock` held. Returns the time to
  // wait until when only a pausing computer turn is left.
  std::optional<Item> takeNext(std::optional<std::chrono::steady_clock::time_point>& pauseEnd);
  void runItem(const Item& item);
  void runRequest(const Queued& queued);
  void runTurnMessage();
  bool stale(const Request& request) const;
  void refuse(const Request& request);

  // The hooks' side, on the session's thread.
  Answer ask(QuestionPayload payload, int seat);
  void pump();
  void publish();
  void post(const Posted& posted);

  void newGameSameOptions();
  void newGameNewOptions();
  Hint searchHint();
  void showHint(const Request& request);
  void playHint(const Hint& hint, const Request& request);
  BlankSquareQuestion blankSquareQuestion();

  SessionView& m_view;
  std::unique_ptr<Hooks> m_hooks;
  std::atomic<bool> m_stopSearch{false};
  ExpertBudget m_budget;
  Game m_game;
  ExpertPlayer m_expert;
  ExpertSearch m_expertSearch;
  TurnQueue m_turns;                 // the session's thread's own
  std::vector<PlayedTurn> m_played;  // since the last snapshot

  mutable std::mutex m_lock;
  std::condition_variable m_wake;     // the session's thread waits here
  std::condition_variable m_settled;  // settle() waits here
  std::deque<Item> m_items;
  std::uint64_t m_lastRequest = 0;
  std::uint64_t m_lastQuestion = 0;
  std::uint64_t m_asking = 0;
  std::map<std::uint64_t, Answer> m_answers;
  bool m_running = false;
  bool m_stopping = false;
  bool m_inline = false;
  std::chrono::milliseconds m_pause{0};
  std::optional<std::chrono::steady_clock::time_point> m_pauseBegan;
  std::thread m_thread;

  // The session's thread's own.
  std::uint64_t m_current = 0;  // the request running
  std::uint64_t m_snapshots = 0;
  bool m_relayout = true;
  bool m_graphChanged = true;
  bool m_placed = false;
  bool m_inComputerTurn = false;
};

}  // namespace ardovance
