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
  std::chrono::milliseconds computerPause() const;
  // Whether the Expert to move is searching its move (the session takes
  // requests meanwhile, as during the pause).
  bool expertSearching() const;
  // Whether any search runs: that move, or one inside a rules call (the
  // Expert's share option in a merger, the hint).
  bool searching() const;
  // Whether a computer's turn waits out its pause.
  bool pausing() const;
  // Whether the session is inside a rules call that asks nobody now.
  bool busy() const;
  // How many turn messages were dropped, their game or turn gone.
  long droppedTurns() const { return m_dropped; }
  // How many turn messages wait.
  std::size_t pendingTurns() const;
  // For tests that follow a game message by message: with a count, only
  // that many more turn messages run (requests still do), then they wait
  // until the next call; without one they run freely again.
  void allowTurnMessages(std::optional<int> count);
  // While a view has a box of its own open over its window, turn messages
  // wait for it to close; requests still run.
  void holdTurnsForView(bool hold);
  // The Expert's search of its move; tests put a slow one in its place.
  using ExpertSearch = std::function<ExpertMove(const GameState&, int seat, std::uint64_t seed,
                                                const ExpertBudget&)>;
  void setExpertSearch(ExpertSearch search);
  // The Expert's share option inside a merger, searched aside; tests put a
  // slow one in its place.
  using ShareOptionSearch =
      std::function<ShareOption(const GameState&, int seat, int defunct, int survivor,
                                std::uint64_t seed, const ExpertBudget&)>;
  void setShareOptionSearch(ShareOptionSearch search);

  enum class Settled : std::uint8_t { Idle, Asking, Pausing, TimedOut };
  // Waits until nothing is queued or running, or a question waits for its
  // answer, or a computer's turn waits out a pause that ends later than
  // `patience` from now (a shorter one is waited through).
  Settled settle(std::chrono::milliseconds timeout = std::chrono::seconds(120),
                 std::chrono::milliseconds patience = std::chrono::seconds(5));
  // The question waiting for its answer, 0 for none.
  std::uint64_t asking() const;

 private:
  class Hooks;
  struct Queued {
    std::uint64_t number = 0;
    Request request;
    bool duringQuestion = false;  // made while the view had a question open
    // Came while a question asked with a computer to move waited for its
    // answer: its refusal would come after that box, so it is only dropped.
    bool duringComputersQuestion = false;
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
  // During a computer's turn: with the lock held, the first request queued
  // if the turn takes it now; then what the turn does with it.
  std::optional<Queued> takeInComputersTurn(bool beforeQuestion);
  void answerInComputersTurn(const Queued& queued);

  // The hooks' side, on the session's thread.
  Answer ask(QuestionPayload payload, int seat);
  void pump();
  void publish(bool midCall = false);
  void post(const Posted& posted);

  // Both return whether a new game began.
  bool newGameSameOptions();
  bool newGameNewOptions();
  Hint searchHint();
  // Runs `work` (a search inside a rule's call) on a thread of its own;
  // meanwhile a request meets the refusal it meets during a computer's move,
  // or waits for the call to end if it may run then.
  template <class Work>
  auto aside(Work work) -> decltype(work());
  class Expert;
  void showHint(const Request& request);
  void playHint(const Hint& hint, const Request& request);
  BlankSquareQuestion blankSquareQuestion();

  SessionView& m_view;
  std::unique_ptr<Hooks> m_hooks;
  std::atomic<bool> m_stopSearch{false};
  ExpertBudget m_budget;
  Game m_game;
  std::unique_ptr<ExpertPlayer> m_expert;
  ExpertSearch m_expertSearch;
  ShareOptionSearch m_shareOptionSearch;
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
  // The Expert's move for the turn at the front, searched on a thread of its
  // own while the session takes requests.
  struct Search {
    TurnStamp stamp;
    int seat = 0;
    std::atomic<bool> stop{false};
    std::optional<ExpertMove> move;  // there once the search is done
    std::thread thread;
  };
  std::unique_ptr<Search> m_search;
  std::vector<std::unique_ptr<Search>> m_retired;  // stopped, joined at the end
  void startSearch();
  void endSearch();           // with the lock not held
  bool m_searchWait = false;  // the front turn waits for its search
  bool m_searchingAside = false;
  // The question waiting was asked while a computer was to move.
  bool m_askingWhileComputerMoves = false;
  std::atomic<long> m_dropped{0};
  std::optional<int> m_turnAllowance;
  bool m_turnsHeld = false;
  bool m_viewHolds = false;  // the next turn message waits for allowTurnMessages
  // When the turn waiting out its pause may run, while the session waits for it.
  std::optional<std::chrono::steady_clock::time_point> m_pauseEnd;
  std::thread m_thread;

  // The session's thread's own.
  std::uint64_t m_current = 0;  // the request running
  std::uint64_t m_snapshots = 0;
  bool m_relayout = true;
  bool m_graphChanged = true;
  bool m_placed = false;
  bool m_menusChanged = true;
  bool m_inComputerTurn = false;
  bool m_refusingAhead = false;
};

}  // namespace ardovance
