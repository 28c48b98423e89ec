// The Expert in a real game: its search's answers carried out through the
// same engine calls as every computer's move, its choices inside a merger,
// and the advice it gives a human who asks for a hint.
//
// A window that runs the search on a thread of its own calls searchMove
// (expert_search.h) on a copy of the state with expertSeed, then, back on
// its own thread and only while the game is still the one searched (the
// game serial), applyExpertMove and, after its pause, applyExpertTrades.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game.h"
#include "expert_search.h"

namespace ardovance {

// The seed of a search by `seat` now: from the game's random source, which
// it reads without drawing, and the turn.
std::uint64_t expertSeed(const Game& game, int seat);

// Places, discards or passes as the move says, through the engine's own
// placement; the company founded and the share option of the Expert's own
// shares are the move's. Other players' share options at a merger are
// asked of the game's choices as usual.
void applyExpertMove(Game& game, const ExpertMove& move);

// The trades of the plan, for the current player who has placed.
void applyExpertTrades(Game& game, TradePlan plan);

// The choices the rules ask of an Expert inside a placement that is not its
// own move (its shares of a company merged away by another player): each
// one searched with the budget. A game with Expert players holds one.
class ExpertPlayer : public ExpertChoices {
 public:
  explicit ExpertPlayer(const ExpertBudget& budget, const Random* random = nullptr)
      : m_budget(budget), m_random(random) {}

  const ExpertBudget& budget() const { return m_budget; }
  // The random source the share-option searches are seeded from.
  void seedFrom(const Random* random) { m_random = random; }

  int foundingCompany(const GameState& state) override;
  ShareOption shareOption(const GameState& state, int player, int defunct, int survivor) override;
  // The seed shareOption searches with, from the random source and `state`;
  // a search on another thread takes it first, then searchShareOption.
  std::uint64_t shareOptionSeed(const GameState& state, int player) const;

  // The processor time of each search made with this player's budget, a
  // placement's or a share option's inside another player's merger, in
  // seconds, measured on the searching thread (so it is the time of one
  // core when the search runs on one thread).
  std::vector<double> decisionSeconds;

 private:
  ExpertBudget m_budget;
  const Random* m_random;
};

// The default budget of a game's Expert.
ExpertBudget defaultExpertBudget();

// The Expert's half turns, for the computer turn: each searches with the
// budget of the game's ExpertPlayer, or the default one. The plan chosen
// with the placement is kept for the trading that follows.
void placeExpertChit(Game& game, TradePlan& plan);

// Advice for the player to move, from the Expert's search at that seat,
// over only what that player can see. It never changes the game.
struct Hint {
  bool placing = true;  // before the placement; after it, only the trades
  ExpertMove move;      // while placing
  std::vector<TradeRequest> trades;
  std::string text;  // "C7 founds a company", "buy 12 Imperial", "no trade"
};
// The hint for the player to move of `state`, searched with `seed` (as
// expertSeed gives it): a pure function, for a search on another thread.
Hint hintFor(const GameState& state, std::uint64_t seed, const ExpertBudget& budget);
// The same with the game's own seed. Nothing useful when no game is on.
Hint expertHint(const Game& game, const ExpertBudget& budget);

// What a move does, in words: "C7 founds a company", "E5 merges Pyramid
// into Imperial", "E5 grows Imperial", "E5 stands alone", "discard E5".
std::string moveText(const GameState& state, const ExpertMove& move);

}  // namespace ardovance
