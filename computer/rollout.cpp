#include "rollout.h"

#include <algorithm>
#include <cmath>

#include "chit_placement.h"
#include "engine/mergers.h"
#include "engine/placement.h"
#include "engine/prices.h"
#include "engine/turns.h"
#include "share_trading.h"

namespace ardovance {

namespace {

// The share of the dividends still to come that a game cut short counts.
constexpr double futureDividendShare = 0.5;

}  // namespace

Simulation::Simulation(const GameState& state, const SeatPolicy& policy, std::uint64_t seed)
    : m_game(m_hooks, state), m_policy(policy), m_rivals(seed ^ 0xa54ff53a5f1d36f1ULL) {
  GameState& s = m_game.state;
  m_game.random.seed(seed);
  m_game.expertChoices = this;
  for (int p = 1; p <= s.playerCount; ++p) {
    s.players[p].kind = p == policy.seat ? PlayerKind::Expert : PlayerKind::Smart;
    s.players[p].isComputer = true;
  }
  s.allComputers = true;
  // Every seat is a computer here, and a computer neither draws nor holds a
  // blank: a human's blank (a hint in a game with blanks) leaves an empty
  // slot, filled from the pool at that seat's next turn.
  s.options.blanksOn = false;
  for (int p = 1; p <= s.playerCount; ++p) {
    for (Chit& chit : s.players[p].hand) {
      if (chit.isBlank()) {
        chit.inHand = false;
        chit.blocked = false;
      }
    }
  }
  s.humanChangePending = false;
  s.computerThinking = false;
  s.drawingSuspended = false;
}

int Simulation::foundingCompany(const GameState& state) {
  const int wanted = m_policy.foundCompany;
  if (m_firstPlacement && isCompany(wanted) && !state.companies[wanted].open()) return wanted;
  return chooseFoundingCompany(state);
}

ShareOption Simulation::shareOption(const GameState& state, int, int defunct, int survivor) {
  if (m_firstPlacement && m_policy.shareOptionGiven) return m_policy.shareOption;
  return tradeWorthwhile(state, defunct, survivor);
}

void Simulation::playTurn() {
  GameState& s = m_game.state;
  if (s.noGame) return;
  if (!s.placedThisTurn) placeComputerChit(m_game);
  m_firstPlacement = false;
  if (s.currentPlayer == m_policy.seat && m_policy.plan != TradePlan::Smart) {
    applyTrades(m_game, planTrades(s, m_policy.plan));
  } else if (s.currentPlayer != m_policy.seat && m_policy.rivalPlanShare > 0.0 &&
             m_rivals.below(1000) < static_cast<int>(1000 * m_policy.rivalPlanShare)) {
    constexpr TradePlan rivalPlans[] = {TradePlan::Hold, TradePlan::Yield, TradePlan::Stake};
    applyTrades(m_game, planTrades(s, rivalPlans[m_rivals.below(3)]));
  } else {
    tradeComputerShares(m_game);
  }
  endTurn(m_game);
}

void Simulation::playTurns(int turns) {
  for (int t = 0; t < turns && !m_game.state.noGame; ++t) playTurn();
}

double seatOutcome(const GameState& s, int seat, double marginWeight) {
  // Turns left: about one chit drawn a turn, then the turns allowed once
  // the pool is dry.
  const double turnsLeft =
      s.noGame ? 0.0
               : std::max(0.0, s.pool.poolCount + s.options.chitsPerHand * 0.5 * s.playerCount -
                                   s.turnsSincePoolEmpty);
  const double ownTurnsLeft = turnsLeft / s.playerCount;
  auto worth = [&](int p) {
    double income = 0.0;
    if (s.options.payDividends) {
      for (int k = 1; k <= companyCount; ++k) {
        income += s.players[p].shares[k] * s.companies[k].dividend;
      }
    }
    return wealth(s, p) + futureDividendShare * income * ownTurnsLeft;
  };
  const double mine = worth(seat);
  double best = -1e300;
  for (int p = 1; p <= s.playerCount; ++p) {
    if (p != seat) best = std::max(best, worth(p));
  }
  if (s.playerCount < 2) return 1.0;
  const double result = mine > best ? 1.0 : mine == best ? 0.5 : 0.0;
  const double margin = (mine - best) / (std::abs(mine) + std::abs(best) + 1.0);
  return result + marginWeight * margin;
}

}  // namespace ardovance
