// The Expert's search. For each candidate (a chit to place or discard, the
// company it would found, what to do with shares merged away, and a plan
// for trading) it plays many short games from copies of the position in
// which every chit the Expert cannot see is dealt again at random, the
// other seats playing by the Smart rules (the stronger levels let them
// trade in other ways now and then), and keeps the candidate whose games
// end best for it. The seat's ExpertLevel says how it searches. Every candidate meets the same
// deals. The answer depends on the position, the seed and the budget alone: never on the clock or
// on the number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/game_state.h"
#include "trade_plans.h"

namespace ardovance {

// How much the search may play, as the reference Expert (ExpertLevel::First)
// plays it; the other levels take a multiple of the deals and part of the
// rounds. One simulation is `horizonRounds` rounds of turns (a round: one
// turn of every player) from the position, then the position is judged;
// the game's end comes first when it is nearer.
struct ExpertBudget {
  int deals = 5;          // simulations of each candidate in the first pass
  int horizonRounds = 6;  // rounds each simulation plays
  int passes = 3;         // passes that halve the candidates, deals doubling
  int threads = 1;        // the answer is the same for any number
  // Set when the game searched for is gone: the search stops between deals
  // and its answer means nothing. Unset, it changes no answer.
  const std::atomic<bool>* stop = nullptr;

  bool operator==(const ExpertBudget&) const = default;
};

// What the Expert does with its turn before it trades.
struct ExpertMove {
  enum class Kind : std::uint8_t { Place, Discard, Pass };
  Kind kind = Kind::Pass;
  int slot = 0;          // the hand slot placed or discarded
  int foundCompany = 0;  // the company its chit founds; 0 for the rules' choice
  // What the Expert does with its own shares of a company its chit merges
  // away; the rules' choice when not given.
  ShareOption shareOption = ShareOption::Sell;
  bool shareOptionGiven = false;
  TradePlan plan = TradePlan::Smart;

  bool operator==(const ExpertMove&) const = default;
};

// The move of `seat`, the player to move, which has not placed yet.
ExpertMove searchMove(const GameState& state, int seat, std::uint64_t seed,
                      const ExpertBudget& budget);

// The trading plan of `seat`, the player to move, after it has placed.
TradePlan searchTradePlan(const GameState& state, int seat, std::uint64_t seed,
                          const ExpertBudget& budget);

// What `seat` does with its shares of `defunct`, merged into `survivor`, in
// the middle of a merger: the state as the rules leave it when they ask
// (bonuses paid, squares taken over, the prices not yet recomputed).
ShareOption searchShareOption(const GameState& state, int seat, int defunct, int survivor,
                              std::uint64_t seed, const ExpertBudget& budget);

// The seed of a search by `seat` in this game now: it follows from the
// game's random source without drawing from it, and from the turn.
std::uint64_t searchSeed(std::uint64_t peekedSeed, const GameState& state, int seat);

}  // namespace ardovance
