// Short games played on copies: every seat follows the Smart rules, except
// that the searching seat trades by a plan of its own. A copy has do-nothing
// hooks and its own random source, so it never reaches a window, never
// learns the real future draws and never changes the real game.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/game.h"
#include "trade_plans.h"

namespace ardovance {

// What the searching seat does in its own copy: the first placement's
// choices, when they are asked, and its plan for trading.
struct SeatPolicy {
  int seat = 0;
  TradePlan plan = TradePlan::Smart;
  int foundCompany = 0;                         // 0: the rules' own choice
  ShareOption shareOption = ShareOption::Sell;  // at the first placement
  bool shareOptionGiven = false;
  // The share of the other seats' turns traded by a plan of their own
  // (keeping, the best yield, a stake in a coming merger) rather than by
  // Smart's, so that a search does not learn to exploit Smart alone.
  double rivalPlanShare = 0.0;
  double marginWeight = 0.25;  // see seatOutcome
};

// A game copied for one simulation. Every player is a computer: the seat an
// Expert (whose choices come from its policy), the others Smart.
class Simulation : private ExpertChoices {
 public:
  Simulation(const GameState& state, const SeatPolicy& policy, std::uint64_t seed);
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  GameState& state() { return m_game.state; }
  Game& game() { return m_game; }

  // Ends the current turn as the seat's policy or the Smart rules would:
  // places (unless already placed) and trades, then ends the turn.
  void playTurn();
  // Plays whole turns until the game is over or `turns` have ended.
  void playTurns(int turns);

  // Once the first placement is over, the seat's choices are the rules' own.
  void firstPlacementDone() { m_firstPlacement = false; }

 private:
  int foundingCompany(const GameState& state) override;
  ShareOption shareOption(const GameState& state, int player, int defunct, int survivor) override;

  NullHooks m_hooks;
  Game m_game;
  SeatPolicy m_policy;
  bool m_firstPlacement = true;
  Random m_rivals;  // the other seats' plans, apart from the game's own draws
};

// How the seat stands: 1 for a win over every other player, 0.5 for a
// shared first place, 0 for a loss, with the margin over the best other
// player (a share of their wealth together, -1..1) added at `marginWeight`,
// so that among equal results the larger lead counts. A game not yet over
// is judged by wealth plus part of the dividends the holdings would still
// bring.
double seatOutcome(const GameState& state, int seat, double marginWeight = 0.25);

}  // namespace ardovance
