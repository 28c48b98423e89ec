#include "expert_search.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>

#include "chit_placement.h"
#include "determinize.h"
#include "engine/mergers.h"
#include "engine/placement.h"
#include "engine/prices.h"
#include "engine/random.h"
#include "engine/squares.h"
#include "rollout.h"

namespace ardovance {

namespace {

// Beyond this many placements only those the Smart rules score best are
// searched (a hand of 14 would otherwise spread the budget too thin).
constexpr int widestPlacements = 6;

// How a level searches, beside its budget. The reference Expert plays with
// Smart rivals, judges a game cut short mostly by who leads, and trades
// after placing by whichever plan scores best.
struct Style {
  ExpertBudget budget;
  double rivalPlanShare = 0.0;
  double marginWeight = 0.25;
  double holdMargin = 0.0;  // of the trade advice after placing
};

// The deals of a level: a multiple of the reference budget's, fewer where a
// simulated turn costs more (more players, a larger board), so that a
// decision takes about the same time on any table; never fewer than the
// reference's.
int dealsOf(const GameState& s, int deals, double multiple) {
  const double cost =
      s.playerCount * std::pow(double(s.options.columnCount) * s.options.rowCount, 0.45);
  const double fourOnDefaultBoard = 4 * std::pow(15.0 * 12.0, 0.45);
  const double scaled = std::max(1.0, multiple * std::min(1.0, fourOnDefaultBoard / cost));
  return std::max(deals, static_cast<int>(std::lround(deals * scaled)));
}

// The stronger levels, each way decided by tournaments against the
// reference Expert: eight times the deals (twice for Quick) on two thirds
// of the horizon, rivals that now and then trade by a plan of their own,
// and the margin over the best rival weighed as much as the result, which
// ranks candidates by a far steadier number than win or loss alone. The
// trade advice after placing keeps the holdings unless a trade gains
// clearly, so that a person's next hint seldom undoes it.
Style styleOf(const GameState& state, int seat, const ExpertBudget& budget) {
  Style style;
  style.budget = budget;
  const ExpertLevel level = state.players[seat].expertLevel;
  if (level == ExpertLevel::First) return style;
  const double multiple = level == ExpertLevel::Quick ? 2.0 : 8.0;
  style.budget.deals = dealsOf(state, budget.deals, multiple);
  style.budget.horizonRounds = std::max(1, budget.horizonRounds * 2 / 3);
  style.rivalPlanShare = 0.3;
  style.marginWeight = 1.0;
  style.holdMargin = 0.06;
  return style;
}

void addStyle(SeatPolicy& policy, const Style& style) {
  policy.rivalPlanShare = style.rivalPlanShare;
  policy.marginWeight = style.marginWeight;
}

// One candidate: the seat's policy in its copies and the first thing done
// there before the turn is played on.
struct Candidate {
  SeatPolicy policy;
  std::function<void(Simulation&)> first;
};

std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t stream, std::uint64_t index) {
  return mixSeed(mixSeed(seed ^ stream) + (index + 1) * 0x9e3779b97f4a7c15ULL);
}

constexpr std::uint64_t dealStream = 0x6a09e667f3bcc909ULL;
constexpr std::uint64_t playStream = 0xbb67ae8584caa73bULL;

// The position as `seat` may know it, dealt again for deal `index`.
GameState dealFor(const GameState& state, int seat, std::uint64_t seed, int index) {
  GameState dealt = state;
  Random random(streamSeed(seed, dealStream, index));
  redealUnseen(dealt, seat, random);
  return dealt;
}

// Plays candidate `c` on deal `d`, and says how it ended for the seat.
double simulate(const GameState& dealt, const Candidate& c, std::uint64_t seed, int deal,
                int horizonTurns) {
  auto sim = std::make_unique<Simulation>(dealt, c.policy, streamSeed(seed, playStream, deal));
  if (c.first) c.first(*sim);
  sim->playTurn();
  sim->playTurns(horizonTurns - 1);
  return seatOutcome(sim->state(), c.policy.seat, c.policy.marginWeight);
}

// Successive halving: every candidate plays the first deals, the better
// half goes on to twice as many, and so on; the best mean wins, the first
// listed among equals. Each candidate meets the same deals, and the sums
// are made in a fixed order, whatever the number of threads.
// With `kept`, that candidate plays every pass and is chosen unless the best
// beats it by `margin` in the mean.
int bestCandidate(const GameState& state, int seat, const std::vector<Candidate>& candidates,
                  std::uint64_t seed, const ExpertBudget& budget, int kept = -1,
                  double margin = 0.0) {
  if (candidates.size() <= 1) return 0;
  const int horizonTurns = std::max(1, budget.horizonRounds) * state.playerCount;
  const int threads = std::max(1, budget.threads);
  std::vector<int> active(candidates.size());
  std::iota(active.begin(), active.end(), 0);
  std::vector<double> sum(candidates.size(), 0.0);
  std::vector<GameState> deals;
  int played = 0;
  int target = std::max(1, budget.deals);
  const auto stopped = [&] {
    return budget.stop != nullptr && budget.stop->load(std::memory_order_relaxed);
  };
  for (int pass = 0;; ++pass) {
    while (static_cast<int>(deals.size()) < target && !stopped()) {
      deals.push_back(dealFor(state, seat, seed, static_cast<int>(deals.size())));
    }
    const int width = target - played;
    const std::size_t items = active.size() * width;
    std::vector<double> value(items, 0.0);
    auto work = [&](int t) {
      for (std::size_t i = t; i < items; i += threads) {
        if (stopped()) return;
        const int candidate = active[i / width];
        const int deal = played + static_cast<int>(i % width);
        value[i] = simulate(deals[deal], candidates[candidate], seed, deal, horizonTurns);
      }
    };
    if (threads == 1) {
      work(0);
    } else {
      std::vector<std::thread> pool;
      for (int t = 0; t < threads; ++t) pool.emplace_back(work, t);
      for (std::thread& thread : pool) thread.join();
    }
    for (std::size_t i = 0; i < items; ++i) sum[active[i / width]] += value[i];
    if (stopped()) break;
    played = target;
    // Equal means keep the earlier candidate.
    std::stable_sort(active.begin(), active.end(), [&](int a, int b) { return sum[a] > sum[b]; });
    if (pass + 1 >= budget.passes || active.size() <= 1) break;
    const std::size_t half = (active.size() + 1) / 2;
    const auto keptAt = std::find(active.begin(), active.end(), kept);
    if (keptAt != active.end() && keptAt - active.begin() >= static_cast<std::ptrdiff_t>(half)) {
      std::rotate(active.begin() + half, keptAt, keptAt + 1);
      active.resize(half + 1);
    } else {
      active.resize(half);
    }
    target *= 2;
  }
  if (kept >= 0 && active.front() != kept && sum[active.front()] - sum[kept] < margin * played) {
    return kept;
  }
  return active.front();
}

// The rules' answer to what a placement does, for choosing its variants.
struct Effect {
  bool founds = false;
  bool merges = false;
  int code = unincorporated;  // the company the square joins, 9 for none
};

Effect effectOf(const GameState& s, const Chit& chit) {
  Effect e;
  const int c = chit.column();
  const int r = chit.row();
  e.code = adjoiningCompanyOf(s, c, r);
  if (e.code != unincorporated) {
    e.merges = mergerPossible(s, c, r, e.code);
  } else {
    e.founds = canFound(s, c, r);
  }
  return e;
}

// The lowest closed company of each tier: the founder's real choices.
std::vector<int> foundingChoices(const GameState& s) {
  std::vector<int> choices;
  for (const PriceTier tier : {PriceTier::First, PriceTier::Second, PriceTier::Third}) {
    for (int k = 1; k <= companyCount; ++k) {
      if (tierOf(k) == tier && !s.companies[k].open()) {
        choices.push_back(k);
        break;
      }
    }
  }
  return choices;
}

bool holdsNeighbour(const GameState& s, int seat, const Chit& chit) {
  for (const Offset o : neighbourOffsets) {
    const int c = chit.column() + o.dc;
    const int r = chit.row() + o.dr;
    if (s.onBoard(c, r) && isCompany(s.code(c, r)) && s.players[seat].shares[s.code(c, r)] > 0) {
      return true;
    }
  }
  return false;
}

// The Smart rules' scores of the hand, from a copy: the order in which
// placements are kept when there are too many, and the discard tried.
std::vector<double> smartScores(const GameState& state, std::uint64_t seed) {
  NullHooks hooks;
  auto copy = std::make_unique<Game>(hooks);
  copy->state = state;
  copy->random.seed(seed);
  std::vector<double> scores(state.options.chitsPerHand + 1, 0.0);
  const SuspendDrawing trials(copy->state);
  for (int slot = 1; slot <= state.options.chitsPerHand; ++slot) {
    const Chit& chit = state.current().hand[slot];
    if (chit.inHand && !chit.isBlank()) scores[slot] = scoreChit(*copy, slot);
  }
  return scores;
}

std::vector<ExpertMove> placementMoves(const GameState& s, int seat, std::uint64_t seed) {
  const Player& me = s.players[seat];
  const std::vector<double> scores = smartScores(s, seed);
  std::vector<int> slots;
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    const Chit& chit = me.hand[slot];
    if (chit.inHand && !chit.isBlank()) slots.push_back(slot);
  }
  // Best Smart score first; the lower slot among equals.
  std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) { return scores[a] > scores[b]; });
  if (static_cast<int>(slots.size()) > widestPlacements) slots.resize(widestPlacements);

  std::vector<ExpertMove> moves;
  for (const int slot : slots) {
    const Chit& chit = me.hand[slot];
    const Effect effect = effectOf(s, chit);
    ExpertMove move;
    move.kind = ExpertMove::Kind::Place;
    move.slot = slot;
    if (effect.founds) {
      for (const int company : foundingChoices(s)) {
        move.foundCompany = company;
        moves.push_back(move);
      }
      if (foundingChoices(s).empty()) moves.push_back(move);
    } else if (effect.merges && holdsNeighbour(s, seat, chit)) {
      move.shareOptionGiven = true;
      for (const ShareOption option : {ShareOption::Sell, ShareOption::Trade}) {
        move.shareOption = option;
        moves.push_back(move);
      }
    } else {
      moves.push_back(move);
    }
  }
  // One discard: the chit the Smart rules like least, or the first held
  // back when nothing can be placed.
  int discard = slots.empty() ? 0 : slots.back();
  for (int slot = 1; slot <= s.options.chitsPerHand && discard == 0; ++slot) {
    if (me.hand[slot].inHand || me.hand[slot].blocked) discard = slot;
  }
  for (int slot = 1; slot <= s.options.chitsPerHand; ++slot) {
    const Chit& chit = me.hand[slot];
    if (chit.inHand && scores[slot] < scores[discard]) discard = slot;
  }
  if (discard != 0) {
    ExpertMove move;
    move.kind = ExpertMove::Kind::Discard;
    move.slot = discard;
    moves.push_back(move);
  }
  if (moves.empty()) moves.push_back(ExpertMove{});  // nothing to place or discard
  return moves;
}

void makeMove(Simulation& sim, const ExpertMove& move) {
  Game& game = sim.game();
  switch (move.kind) {
    case ExpertMove::Kind::Place:
      placeChit(game, move.slot);
      break;
    case ExpertMove::Kind::Discard:
      discardComputerChit(game, move.slot);
      break;
    case ExpertMove::Kind::Pass:
      game.state.placedThisTurn = true;
      break;
  }
}

constexpr std::uint64_t scoreStream = 0x3c6ef372fe94f82bULL;

}  // namespace

std::uint64_t searchSeed(std::uint64_t peekedSeed, const GameState& state, int seat) {
  return mixSeed(peekedSeed ^ mixSeed((std::uint64_t(std::uint32_t(state.turnsPlayed)) << 8) ^
                                      std::uint64_t(seat)));
}

ExpertMove searchMove(const GameState& state, int seat, std::uint64_t seed,
                      const ExpertBudget& budget) {
  const Style style = styleOf(state, seat, budget);
  const std::vector<ExpertMove> placements =
      placementMoves(state, seat, streamSeed(seed, scoreStream, 0));
  std::vector<ExpertMove> moves;
  std::vector<Candidate> candidates;
  for (const ExpertMove& placement : placements) {
    for (const TradePlan plan : tradePlans) {
      ExpertMove move = placement;
      move.plan = plan;
      SeatPolicy policy;
      policy.seat = seat;
      policy.plan = plan;
      policy.foundCompany = move.foundCompany;
      policy.shareOption = move.shareOption;
      policy.shareOptionGiven = move.shareOptionGiven;
      addStyle(policy, style);
      moves.push_back(move);
      candidates.push_back({policy, [move](Simulation& sim) { makeMove(sim, move); }});
    }
  }
  return moves[bestCandidate(state, seat, candidates, seed, style.budget)];
}

TradePlan searchTradePlan(const GameState& state, int seat, std::uint64_t seed,
                          const ExpertBudget& budget) {
  const Style style = styleOf(state, seat, budget);
  std::vector<Candidate> candidates;
  for (const TradePlan plan : tradePlans) {
    SeatPolicy policy;
    policy.seat = seat;
    policy.plan = plan;
    addStyle(policy, style);
    candidates.push_back({policy, {}});
  }
  static_assert(tradePlans[1] == TradePlan::Hold);
  const int hold = style.holdMargin > 0.0 ? 1 : -1;
  return tradePlans[bestCandidate(state, seat, candidates, seed, style.budget, hold,
                                  style.holdMargin)];
}

ShareOption searchShareOption(const GameState& state, int seat, int defunct, int survivor,
                              std::uint64_t seed, const ExpertBudget& budget) {
  constexpr ShareOption options[] = {ShareOption::Sell, ShareOption::Trade, ShareOption::Keep};
  const Style style = styleOf(state, seat, budget);
  std::vector<Candidate> candidates;
  for (const ShareOption option : options) {
    SeatPolicy policy;
    policy.seat = seat;
    addStyle(policy, style);
    // The rest of the merger as the rules would finish it, the seat's
    // choice first, then every later holder's, then the new prices.
    auto first = [option, seat, defunct, survivor](Simulation& sim) {
      GameState& s = sim.state();
      for (int p = seat; p <= s.playerCount; ++p) {
        Player& player = s.players[p];
        if (player.shares[defunct] <= 0) continue;
        const ShareOption choice = p == seat ? option : tradeWorthwhile(s, defunct, survivor);
        if (choice == ShareOption::Sell) {
          player.cash += player.shares[defunct] * s.companies[defunct].price;
          player.shares[defunct] = 0;
        } else if (choice == ShareOption::Trade) {
          player.shares[survivor] +=
              std::min(player.shares[defunct] / 2, roomForShares(s, survivor));
          player.shares[defunct] = 0;
        }
      }
      recomputePrices(s);
      sim.firstPlacementDone();
      // A third company at the square is left unmerged here, as the search
      // has always judged it; the copy plays on from a board the rules
      // never leave.
      sim.game().checkedEachStep = false;
    };
    candidates.push_back({policy, first});
  }
  return options[bestCandidate(state, seat, candidates, seed, style.budget)];
}

}  // namespace ardovance
