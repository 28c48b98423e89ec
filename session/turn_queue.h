// The one turn loop: the turn messages the rules post (EndTurn,
// ComputerTurn) wait here and run one at a time, in the order they were
// posted, through dispatchPosted. The window's session, the command line,
// the tests, the benchmarks and the fuzzer all run their turns through it, so
// a seeded game plays the same in each.
//
// A computer turn it runs is also described here, once: the three moments
// describeTurn reads and its line, handed to onTurnPlayed. The middle moment
// is taken at the first pump that finds the chit placed, so the hooks that
// feed a queue call pumped() from their pumpMessages. A person's turn is
// described when the End Turn that ends it runs, from what observe() saw of
// it before.
//
// Not thread-safe: the queue belongs to the thread that runs the rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "computer/expert_search.h"
#include "computer/nearest_rival.h"
#include "engine/game.h"

namespace ardovance {

// A turn as it was played. The states are shared and never changed, so a
// copy of a PlayedTurn may travel to another thread.
struct PlayedTurn {
  std::shared_ptr<const GameState> before;  // as the turn began
  // Right after its placement or discard; the end state when it stopped
  // before its trading.
  std::shared_ptr<const GameState> placed;
  // When the computer's turn message returned, or as a person's End Turn
  // began to run.
  std::shared_ptr<const GameState> after;
  std::string line;  // describeTurn's
  // Ended by a person's End Turn: told from their own hand, so it is the
  // table's own and not every seat's.
  bool person = false;
};

class TurnQueue {
 public:
  TurnQueue() = default;
  TurnQueue(const TurnQueue&) = delete;
  TurnQueue& operator=(const TurnQueue&) = delete;

  // What runOne did with the message at the front.
  enum class Ran {
    Nothing,  // the queue was empty
    Stale,    // of an ended or replaced game, or a person's End Turn whose turn is over: dropped
    EndTurnActed,
    EndTurnRefused,
    ComputerTurn,  // ran, whether or not a computer was to move
  };

  // Called with each turn that was played; while it is empty no turn is
  // described (games played in bulk copy no states).
  std::function<void(const PlayedTurn&)> onTurnPlayed;

  // A person's turns are described only for an owner that shows the queue
  // the game after each step it runs (a placement, a discard, an Undo, a
  // message run) and restarts it on a new game or a load; the command line
  // describes computer turns alone. A turn first met after its placement (a
  // game saved then) is not described; a placement taken back by Undo is no
  // longer the turn's.
  void observe(const GameState& state);
  void restart(const GameState& state);

  // The hooks' post: queues the message behind the others.
  void post(Posted message) { m_messages.push_back(message); }
  // The hooks' pumpMessages calls this first, so that a computer turn under
  // way is taken right after its placement.
  void pumped() {
    if (m_described) notePlacement();
  }

  // Runs the message at the front. `searched` is the Expert's move searched
  // already (off this thread, seeded with expertSeed) for the position at
  // hand: when the front is a computer turn that plays, it plays that move
  // instead of searching. `search` is the rival search the other computers use.
  Ran runOne(Game& game, RivalSearch search = nearestRival, const ExpertMove* searched = nullptr);
  // Runs messages until none is queued or `stop` says so (asked before each
  // one). Returns how many were taken off the queue.
  long run(Game& game, const std::function<bool()>& stop = {}, RivalSearch search = nearestRival);

  // Whether the front message would play a computer's turn now.
  bool computerTurnNext(const GameState& state) const;

  // The messages waiting, front first.
  const std::deque<Posted>& messages() const { return m_messages; }
  bool empty() const { return m_messages.empty(); }
  std::size_t size() const { return m_messages.size(); }
  const Posted& front() const { return m_messages.front(); }
  const Posted& back() const { return m_messages.back(); }
  const Posted& operator[](std::size_t i) const { return m_messages[i]; }
  // Forgets every waiting message (a program that plays turns by hand).
  void clear() { m_messages.clear(); }

 private:
  struct Described;
  // The turn a person is playing: the game, the turns before it, the seat.
  struct TurnKey {
    std::uint32_t serial = 0;
    std::int32_t turnsPlayed = -1;
    int player = 0;
    bool operator==(const TurnKey&) const = default;
  };
  static TurnKey keyOf(const GameState& state);
  void notePlacement();
  Ran runEndTurn(Game& game, Posted message, RivalSearch search);
  void runComputerTurn(Game& game, Posted message, RivalSearch search, const ExpertMove* searched);
  void tell(std::shared_ptr<const GameState> before, std::shared_ptr<const GameState> placed,
            std::shared_ptr<const GameState> after, bool person = false);

  std::deque<Posted> m_messages;
  // The computer turn being described, while it runs.
  Described* m_described = nullptr;
  // What observe() saw of the turn under way.
  TurnKey m_turn;
  std::shared_ptr<const GameState> m_turnBefore;
  std::shared_ptr<const GameState> m_turnPlaced;
};

}  // namespace ardovance
