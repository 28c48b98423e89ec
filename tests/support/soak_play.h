// Seeded games of random legal play at tables of humans and computers. The
// humans do whatever a player may: place any playable chit by the list or by
// dragging (a blank on any open or discarded square, typed or dropped),
// discard, trade any count within the limits, sell all, end the turn, switch
// to a computer, answer the founding and share option questions at random,
// and now and then give a command the rules refuse. Computers play their own
// turns, and may be switched back to humans while they think. After every
// step the whole state is checked and the game is saved and read back, which
// must give the same file. A seed alone decides a game, so a failing one
// replays.
#pragma once

#include <string>
#include <vector>

#include "engine/consistency.h"
#include "engine/new_game.h"
#include "engine/placement.h"
#include "engine/trading.h"
#include "engine/turns.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"
#include "support/soak_games.h"

namespace ardovance::testing {

struct SoakResult {
  std::string fault;  // the first broken rule, with where it broke; empty when none
  bool ended = false;
  long steps = 0;
  long checks = 0;
  // Positions only blank pieces lead to: squares of different kinds side by
  // side, and among them two companies side by side.
  long blankLeftovers = 0;
  long touchingCompanies = 0;
  long blanksPlaced = 0;
  long computerTurns = 0;
};

// Whether squares of two different companies share a side anywhere.
inline bool companiesTouch(const GameState& s) {
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      const int code = s.code(c, r);
      if (!isCompany(code)) continue;
      if (c + 1 < s.options.columnCount && isCompany(s.code(c + 1, r)) &&
          s.code(c + 1, r) != code) {
        return true;
      }
      if (r + 1 < s.options.rowCount && isCompany(s.code(c, r + 1)) && s.code(c, r + 1) != code) {
        return true;
      }
    }
  }
  return false;
}

class SoakPlay {
 public:
  SoakPlay(std::uint64_t seed, const Options& options)
      : m_pick(seed * 104729 + 7), m_options(options) {
    m_hooks.onPump = [this] { duringComputerTurn(); };
    prepareSoakGame(m_game, options, seed);
  }

  SoakResult run() {
    newGame(m_game);
    check("the new game");
    const GameOptions& o = m_game.state.options;
    const long cap = 40L * (o.columnCount * o.rowCount + o.chitsPerHand * maxPlayers) + 1000;
    while (m_result.fault.empty() && m_result.steps < cap) {
      ++m_result.steps;
      // Only the state matters here; what the dialogs showed would pile up.
      m_hooks.messages.clear();
      m_hooks.mergers.clear();
      if (!m_hooks.posted.empty()) {
        m_placementChecked = false;
        const bool computer = m_hooks.posted.front().message == PostedMessage::ComputerTurn;
        m_result.computerTurns += computer ? 1 : 0;
        m_hooks.posted.runOne(m_game);
        check(computer ? "a computer turn" : "an end of turn");
        continue;
      }
      if (m_game.state.noGame) break;
      if (m_game.state.current().isComputer) {
        fail("a computer is to move and no turn of it is posted");
        break;
      }
      humanStep();
    }
    m_result.ended = m_game.state.noGame && m_hooks.posted.empty();
    if (m_result.fault.empty() && !m_result.ended) {
      fail("no end after " + std::to_string(m_result.steps) + " steps");
    }
    return m_result;
  }

  const GameState& state() const { return m_game.state; }

 private:
  int below(int n) { return m_pick.below(n); }
  bool chance(int percent) { return below(100) < percent; }

  void fail(const std::string& what) {
    if (!m_result.fault.empty()) return;
    const GameState& s = m_game.state;
    m_result.fault = what + " (step " + std::to_string(m_result.steps) + ", turn " +
                     std::to_string(s.turnsPlayed) + ", player " + std::to_string(s.currentPlayer) +
                     ")";
  }

  // The whole state, then the saved file read back and saved again.
  void check(const std::string& after) {
    if (!m_result.fault.empty()) return;
    ++m_result.checks;
    const GameState& s = m_game.state;
    if (auto broken = checkConsistency(s)) {
      fail(*broken + " after " + after);
      return;
    }
    if (s.options.blanksOn && checkConsistency(s, false)) {
      ++m_result.blankLeftovers;
      m_result.touchingCompanies += companiesTouch(s) ? 1 : 0;
    }
    const std::string text = savedGameText(s);
    ScriptedHooks loadHooks;
    Game loaded(loadHooks);
    LoadDetail detail;
    if (loadGameFromText(loaded, text, &detail) != LoadResult::Loaded) {
      fail("the file saved after " + after + " is refused at line " + std::to_string(detail.line) +
           ": " + detail.what);
    } else if (savedGameText(loaded.state) != text) {
      fail("the file saved after " + after + " reads back differently");
    }
  }

  // Runs as the computer lets window messages through: once its chit is
  // down the position is checked, and now and then the player asks for the
  // computer to become human.
  void duringComputerTurn() {
    if (m_game.state.drawingSuspended) fail("messages ran while drawing was suspended");
    if (m_game.state.placedThisTurn && !m_placementChecked) {
      m_placementChecked = true;
      check("a computer's placement");
    }
    if (chance(3)) {
      m_hooks.yesNoAnswers = {chance(70)};
      requestChangeToHuman(m_game);
      m_hooks.yesNoAnswers.clear();
    }
  }

  // Answers for whatever a step may ask: a company to found (sometimes none
  // that is closed, as a dialog closed without OK gives) and a share option
  // for every holder of every merger the placement may bring.
  void queueAnswers() {
    m_hooks.companyAnswers = {below(4) == 0 ? below(companyCount + 1) : closedCompany()};
    m_hooks.shareOptionAnswers.clear();
    for (int i = 0; i < 3 * maxPlayers; ++i) {
      m_hooks.shareOptionAnswers.push_back(static_cast<ShareOption>(below(3)));
    }
  }

  int closedCompany() {
    std::vector<int> closed;
    for (int k = 1; k <= companyCount; ++k) {
      if (m_game.state.companies[k].price <= 0.0) closed.push_back(k);
    }
    return closed.empty() ? 1 + below(companyCount)
                          : closed[below(static_cast<int>(closed.size()))];
  }

  std::vector<int> slots(bool discardable) const {
    const GameState& s = m_game.state;
    std::vector<int> found;
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      const Chit& chit = s.current().hand[i];
      if (chit.inHand || (discardable && chit.blocked)) found.push_back(i);
    }
    return found;
  }

  int anyOf(const std::vector<int>& among) { return among[below(static_cast<int>(among.size()))]; }

  void humanStep() {
    queueAnswers();
    m_hooks.unanswered.clear();
    if (m_game.state.placedThisTurn) {
      tradingStep();
    } else {
      placingStep();
    }
    m_hooks.companyAnswers.clear();
    m_hooks.shareOptionAnswers.clear();
    m_hooks.chitAnswers.clear();
    m_hooks.tradeAnswers.clear();
  }

  void placingStep() {
    GameState& s = m_game.state;
    const std::vector<int> playable = slots(false);
    const std::vector<int> discardable = slots(true);
    const int roll = below(100);
    if (roll < 4) {
      refusedCommand();
      check("a refused command");
    } else if (roll < 6) {
      changeToComputer(m_game);
      check("a change to computer");
    } else if (discardable.empty()) {
      // The pool ran dry and the hand is used up: nothing to do but end.
      endTurn(m_game);
      check("an end of turn with an empty hand");
    } else if (roll < 16 || playable.empty()) {
      m_hooks.chitAnswers = {below(8) == 0 ? 0 : anyOf(discardable)};
      discardChit(m_game);
      check("a discard");
    } else {
      const int slot = anyOf(playable);
      const bool blank = s.current().hand[slot].isBlank();
      place(slot);
      if (blank && s.placedThisTurn) ++m_result.blanksPlaced;
      check(blank ? "a blank placed" : "a placement");
    }
  }

  // A chit from the list, by a double click or by dragging it to its square;
  // a blank by typing its square or dropping it on one.
  void place(int slot) {
    GameState& s = m_game.state;
    const Chit chit = s.current().hand[slot];
    if (!chit.isBlank()) {
      if (chance(50)) {
        requestPlaceChit(m_game, slot);
      } else if (chance(95)) {
        requestDropChit(m_game, slot, chit.column(), chit.row());
      } else {
        // Dropped beside its square: nothing happens.
        requestDropChit(m_game, slot, below(s.options.columnCount), below(s.options.rowCount));
      }
      return;
    }
    const auto [c, r] = blankSquare();
    if (chance(50)) {
      requestDropChit(m_game, slot, c, r);
      return;
    }
    std::string typed = squareName(c, r);
    if (chance(5)) {
      const char* mistakes[] = {"", "   ", "A0", "Z99", "7C", "c07", "B 3", "A27"};
      typed = mistakes[below(8)];
    }
    requestPlaceChit(m_game, slot, typed);
  }

  // Mostly an open square, else any: a discarded one takes a dropped blank,
  // a played one refuses it.
  std::pair<int, int> blankSquare() {
    const GameState& s = m_game.state;
    std::vector<std::pair<int, int>> open;
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) {
        if (s.pool.squareStatus[c][r] == squareOpen) open.emplace_back(c, r);
      }
    }
    if (open.empty() || chance(15))
      return {below(s.options.columnCount), below(s.options.rowCount)};
    return open[below(static_cast<int>(open.size()))];
  }

  void tradingStep() {
    const int roll = below(100);
    if (roll < 30) {
      endTurn(m_game);
      check("an end of turn");
    } else if (roll < 38) {
      sellAllShares(m_game);
      check("selling all");
    } else if (roll < 42) {
      refusedCommand();
      check("a refused command");
    } else {
      trade();
      check("a trade");
    }
  }

  // One opening of the trade dialog: a buy or a sale of any count within the
  // quote, now and then one beyond it (which the dialog would not let
  // through), or Cancel.
  void trade() {
    const GameState& s = m_game.state;
    const TradeQuotes quotes = buildTradeQuotes(s);
    const int company = 1 + below(companyCount);
    const TradeQuote& quote = quotes[company];
    std::int32_t count = 0;
    const int roll = below(100);
    if (roll < 55 && quote.maxBuy > 0) {
      count = 1 + below(quote.maxBuy);
    } else if (roll < 90 && quote.held > 0) {
      count = -(1 + below(quote.held));
    } else if (roll < 95) {
      count = below(2) == 0 ? quote.maxBuy + 1 : -(quote.held + 1);
    }
    m_hooks.tradeAnswers = {{company, count}};
    const int c = below(s.options.columnCount + 1);
    tradeShares(m_game, static_cast<char>('A' + c), 1 + below(s.options.rowCount));
  }

  // What a careless player tries at the wrong moment; the rules refuse it
  // or, where it is allowed after all, do it.
  void refusedCommand() {
    GameState& s = m_game.state;
    switch (below(5)) {
      case 0:
        endTurn(m_game);
        break;
      case 1:
        m_hooks.tradeAnswers = {{1 + below(companyCount), 1}};
        tradeShares(m_game, 'A', 27);
        break;
      case 2:
        m_hooks.chitAnswers = {1 + below(s.options.chitsPerHand)};
        discardChit(m_game);
        break;
      case 3: {
        // A used-up slot beeps; after placing, any slot is refused.
        const int slot = 1 + below(s.options.chitsPerHand);
        if (!s.current().hand[slot].isBlank()) requestPlaceChit(m_game, slot);
        break;
      }
      default:
        if (s.placedThisTurn) changeToComputer(m_game);
        break;
    }
  }

  ScriptedHooks m_hooks;
  Game m_game{m_hooks};
  Random m_pick;
  Options m_options;
  SoakResult m_result;
  bool m_placementChecked = false;
};

// Plays the table of `seed` to its end.
inline SoakResult playSoakTable(std::uint64_t seed) {
  SoakPlay play(seed, randomOptions(seed, Seats::Anyone));
  return play.run();
}

}  // namespace ardovance::testing
