#include "hint_steadiness.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "arguments.h"
#include "computer/chit_placement.h"
#include "computer/expert_player.h"
#include "computer/share_trading.h"
#include "engine/money.h"
#include "engine/prices.h"
#include "engine/turns.h"
#include "self_play.h"

namespace ardovance::cli {

namespace {

// The advice's trades, each as the share of the player's wealth it moves:
// more than 0 buys, less than 0 sells.
using Advice = std::array<double, companyCount + 1>;

// One turn of an Expert that plays as a person who follows the Hint would:
// the advised move, then the trades advised once it is made.
Advice followHint(Game& game, const ExpertBudget& budget) {
  Advice advice{};
  const Hint placing = expertHint(game, budget);
  applyExpertMove(game, placing.move);
  if (game.state.noGame) return advice;
  const std::vector<TradeRequest> trades = expertHint(game, budget).trades;
  const GameState& s = game.state;
  const double worth = std::max(1.0, wealth(s, s.currentPlayer));
  for (const TradeRequest& trade : trades) {
    if (isCompany(trade.company)) {
      advice[trade.company] += trade.count * s.companies[trade.company].price / worth;
    }
  }
  applyTrades(game, trades);
  return advice;
}

// A trade reversed: bought on one turn and sold on the next or the other
// way round, both trades at least `least` of the player's wealth.
bool reversed(const Advice& before, const Advice& after, double least) {
  for (int k = 1; k <= companyCount; ++k) {
    if (before[k] * after[k] < 0 && std::min(std::abs(before[k]), std::abs(after[k])) >= least) {
      return true;
    }
  }
  return false;
}

bool trades(const Advice& advice) {
  return std::any_of(advice.begin(), advice.end(), [](double v) { return v != 0.0; });
}

HintSteadiness playOne(const HintSteadinessSetup& setup, int index) {
  // No window and no messages: each turn is played here in full.
  NullHooks hooks;
  auto game = std::make_unique<Game>(hooks);
  ExpertPlayer expert(setup.budget, &game->random);
  game->expertChoices = &expert;
  startNewGame(*game, setup.roster, setup.options, gameSeed(setup.seed, index));
  std::vector<Advice> last(maxPlayers + 1);
  std::vector<bool> asked(maxPlayers + 1, false);
  HintSteadiness out;
  GameState& s = game->state;
  const long cap = 4L * (s.options.columnCount * s.options.rowCount + 100);
  for (long turn = 0; turn < cap && !s.noGame; ++turn) {
    const int seat = s.currentPlayer;
    if (s.current().kind == PlayerKind::Expert) {
      const Advice advice = followHint(*game, setup.budget);
      if (asked[seat]) {
        ++out.pairs;
        if (trades(advice) || trades(last[seat])) ++out.trading;
        if (reversed(last[seat], advice, 0.0)) ++out.reversed;
        if (reversed(last[seat], advice, largeTrade)) ++out.reversedLarge;
      }
      asked[seat] = true;
      last[seat] = advice;
    } else {
      placeComputerChit(*game);
      tradeComputerShares(*game);
    }
    if (!s.noGame) endTurn(*game);
  }
  out.games = 1;
  return out;
}

}  // namespace

HintSteadiness measureHintSteadiness(const HintSteadinessSetup& setup) {
  std::vector<HintSteadiness> games(setup.games);
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int i = next++; i < setup.games; i = next++) games[i] = playOne(setup, i);
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(1, setup.threads); ++t) threads.emplace_back(worker);
  for (std::thread& thread : threads) thread.join();
  HintSteadiness total;
  for (const HintSteadiness& g : games) {
    total.reversedLarge += g.reversedLarge;
    total.games += g.games;
    total.pairs += g.pairs;
    total.trading += g.trading;
    total.reversed += g.reversed;
  }
  return total;
}

std::string hintSteadinessText(const HintSteadiness& r, std::uint64_t seed) {
  auto share = [](long part, long whole) {
    return fixedText(whole > 0 ? 100.0 * double(part) / double(whole) : 0.0, 1) + " %";
  };
  return "hints: " + std::to_string(r.games) + " games, seed " + std::to_string(seed) + "\n" +
         "pairs of hints on one seat's turns in a row: " + std::to_string(r.pairs) + "\n" +
         "pairs with a trade in either: " + std::to_string(r.trading) + "\n" +
         "pairs that reverse a trade: " + std::to_string(r.reversed) + " (" +
         share(r.reversed, r.pairs) + " of all pairs, " + share(r.reversed, r.trading) +
         " of those with a trade)\n" + "pairs that reverse a trade of at least " +
         fixedText(100.0 * largeTrade, 0) +
         " % of the player's wealth each way: " + std::to_string(r.reversedLarge) + " (" +
         share(r.reversedLarge, r.pairs) + ")\n";
}

}  // namespace ardovance::cli
