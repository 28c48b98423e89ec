// The Expert: legal moves in every phase of seeded games, the same game on
// any number of threads, its choices carried out through the engine, and
// hints that change nothing. Budgets are tiny: these test the rules of the
// search, not its strength, which the tournaments measure.
#include <gtest/gtest.h>

#include <algorithm>

#include "computer/expert_player.h"
#include "computer_table.h"
#include "engine/consistency.h"
#include "engine/new_game.h"
#include "engine/placement.h"
#include "engine/turns.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"
#include "support/soak_games.h"

namespace ardovance {
namespace {

constexpr ExpertBudget tinyBudget{.deals = 1, .horizonRounds = 1, .passes = 2, .threads = 1};

#ifdef ARDOVANCE_SANITIZED
constexpr int soakGames = 4;
#else
constexpr int soakGames = 12;
#endif

// Small seeded games of Experts, Smart and Dumb players, every one with an
// Expert in it, so that a soak stays quick.
testing::Options expertOptions(std::uint64_t seed) {
  testing::Options o = testing::randomOptions(seed);
  o.options.columnCount = std::min(o.options.columnCount, 14);
  o.options.rowCount = std::min(o.options.rowCount, 14);
  o.options.chitsPerHand = std::min(o.options.chitsPerHand, 6);
  o.kinds.resize(std::min<std::size_t>(o.kinds.size(), 4));
  constexpr PlayerKind kinds[] = {PlayerKind::Expert, PlayerKind::Smart, PlayerKind::Dumb};
  for (std::size_t p = 0; p < o.kinds.size(); ++p) o.kinds[p] = kinds[(seed + p) % 3];
  o.kinds.front() = PlayerKind::Expert;
  return o;
}

// Checks the state after every placement and before every message, and
// that every move the Expert means to make is one the rules allow.
struct ExpertSoakHooks : ScriptedHooks {
  Game* game = nullptr;
  std::string fault;
  int expertMoves = 0;

  void pumpMessages() override {
    if (game->state.placedThisTurn) check("after a placement");
    ScriptedHooks::pumpMessages();
  }
  void check(const std::string& where) {
    if (auto broken = checkConsistency(game->state)) report(*broken + " " + where);
  }
  void report(const std::string& what) {
    if (fault.empty()) fault = what;
  }
  // The move the Expert to move will make (the same search, the same seed).
  void checkExpertMove() {
    const GameState& s = game->state;
    if (s.noGame || s.placedThisTurn || s.current().kind != PlayerKind::Expert) return;
    const ExpertMove move =
        searchMove(s, s.currentPlayer, expertSeed(*game, s.currentPlayer), tinyBudget);
    ++expertMoves;
    const Chit& chit = s.current().hand[move.slot];
    switch (move.kind) {
      case ExpertMove::Kind::Place:
        if (!chit.inHand || chit.isBlank() || s.code(chit.column(), chit.row()) != emptySquare)
          report("the Expert would place " + chitName(chit) + ", which it cannot");
        if (move.foundCompany != 0 && s.companies[move.foundCompany].open())
          report("the Expert would found an open company");
        break;
      case ExpertMove::Kind::Discard:
        if (!chit.inHand && !chit.blocked) report("the Expert would discard an empty slot");
        break;
      case ExpertMove::Kind::Pass:
        for (int i = 1; i <= s.options.chitsPerHand; ++i) {
          if (s.current().hand[i].inHand || s.current().hand[i].blocked)
            report("the Expert would pass with a chit to play");
        }
        break;
    }
  }
};

struct Played {
  bool ended = false;
  std::string fault;
  std::string saved;
  int expertMoves = 0;
};

Played playSeeded(const testing::Options& o, std::uint64_t seed, const ExpertBudget& budget,
                  bool checkMoves) {
  ExpertSoakHooks hooks;
  Game game(hooks);
  hooks.game = &game;
  ExpertPlayer expert(budget, &game.random);
  game.expertChoices = &expert;
  testing::prepareSoakGame(game, o, seed);
  // Every level in turn: the reference Expert, the quick one and the full one.
  for (int line = 1; line <= maxPlayers; ++line) {
    game.state.roster[line].expertLevel = static_cast<ExpertLevel>((seed + line) % 3);
  }
  newGame(game);
  const long cap = 4L * (o.options.columnCount * o.options.rowCount + 100);
  long messages = 0;
  hooks.posted.run(game, [&] {
    hooks.check("after a turn");
    if (checkMoves) hooks.checkExpertMove();
    return ++messages > cap;
  });
  Played out;
  out.ended = game.state.noGame && hooks.posted.empty();
  out.fault = hooks.fault;
  if (!hooks.unanswered.empty()) out.fault += " asked " + hooks.unanswered.front();
  out.saved = savedGameText(game.state);
  out.expertMoves = hooks.expertMoves;
  return out;
}

TEST(ExpertSoak, SeededGamesWithExpertsStaySoundAndEnd) {
  int expertMoves = 0;
  for (std::uint64_t seed = 1; seed <= soakGames; ++seed) {
    const testing::Options o = expertOptions(seed);
    SCOPED_TRACE(testing::describe(o, seed));
    const Played out = playSeeded(o, seed, tinyBudget, true);
    EXPECT_EQ(out.fault, "");
    EXPECT_TRUE(out.ended);
    expertMoves += out.expertMoves;
  }
  EXPECT_GT(expertMoves, 10 * soakGames);
}

TEST(ExpertSearch, SameSeedPlaysTheSameGameOnOneThreadOrTwo) {
  const testing::Options o = expertOptions(5);
  ExpertBudget two = tinyBudget;
  two.threads = 2;
  two.deals = 2;
  ExpertBudget one = two;
  one.threads = 1;
  const Played first = playSeeded(o, 5, one, false);
  const Played second = playSeeded(o, 5, two, false);
  ASSERT_TRUE(first.ended);
  EXPECT_EQ(first.saved, second.saved);
}

// The move's choices are the ones the engine makes: the company founded and
// the Expert's own share option; the trades stay within the dialog's limits.
TEST(ExpertMoves, ChoicesOfTheMoveAreTheOnesTheEngineMakes) {
  testing::ComputerTable t(PlayerKind::Expert);
  t.board({"U", "", "", "", "", "", "", "", "", "", "", "22.11"});
  t.give("B1", 1);
  t.give("C12", 2);
  t.player(1).shares[2] = 7;
  t.player(1).cash = 900;

  ExpertMove found;
  found.kind = ExpertMove::Kind::Place;
  found.slot = 1;
  found.foundCompany = 6;
  applyExpertMove(t.game, found);
  EXPECT_EQ(t.at("A1"), 6);
  EXPECT_EQ(t.at("B1"), 6);
  EXPECT_EQ(t.player(1).shares[6], 10);

  // C12 joins Cube, met first; on equal prices the chit's own company is
  // absorbed, so Cube merges into Imperial, and the Expert keeps its Cube
  // shares as its move says (the rules alone would trade or sell them).
  t.s.placedThisTurn = false;
  ExpertMove merge;
  merge.kind = ExpertMove::Kind::Place;
  merge.slot = 2;
  merge.shareOption = ShareOption::Keep;
  merge.shareOptionGiven = true;
  applyExpertMove(t.game, merge);
  EXPECT_EQ(t.at("A12"), 1);
  EXPECT_EQ(t.player(1).shares[2], 7);
  EXPECT_EQ(checkConsistency(t.s), std::nullopt);

  applyExpertTrades(t.game, TradePlan::Yield);
  EXPECT_GE(t.player(1).cash, 0.0);
  for (int k = 1; k <= companyCount; ++k) {
    EXPECT_LE(totalSharesHeld(t.s, k), std::max(t.s.options.shareLimit, 10)) << k;
  }
}

// The time of an Expert's decisions counts its share options at another
// player's merger as well as its placements.
TEST(ExpertTiming, ShareOptionsAtOthersMergersAreTimed) {
  testing::ComputerTable t(PlayerKind::Smart);
  t.board({"11.222"});
  t.player(2).kind = PlayerKind::Expert;
  t.player(2).isComputer = true;
  t.player(2).shares[1] = 4;
  ExpertPlayer expert(tinyBudget, &t.game.random);
  t.game.expertChoices = &expert;
  t.give("C1", 1);
  placeChit(t.game, 1);
  EXPECT_EQ(t.at("A1"), 2);  // Imperial merged into Cube
  EXPECT_EQ(expert.decisionSeconds.size(), 1u);
}

// The stronger levels' stake in a coming merger: the company absorbed is
// the cheaper one at a square that touches two, the one the player's own
// chit can merge first; the plan buys the lead there, or second place when
// the lead costs more than the cash.
TEST(ExpertPlans, StakeGoesToTheCompanyALikelyMergerAbsorbs) {
  testing::ComputerTable t(PlayerKind::Expert);
  t.board({"11.222", "11.222", "", "", "", "33.4444"});
  EXPECT_EQ(likelyAbsorbed(t.s, 1), 1);  // two squares merge Imperial, one American
  t.give("C6", 1);
  EXPECT_EQ(likelyAbsorbed(t.s, 1), 3);  // the chit in hand merges American into Arabian
  t.give("C1", 2);
  EXPECT_EQ(likelyAbsorbed(t.s, 1), 1);

  t.s.current().hand[2] = Chit{};
  t.player(2).shares[3] = 5;
  const double price = t.s.companies[3].price;
  ASSERT_GT(price, 0.0);
  struct Case {
    double cash;
    std::int32_t held;
    std::int32_t bought;  // 0: no trade
  };
  const Case cases[] = {
      {6 * price, 0, 6},    // the lead, one share past Bob's five
      {5.5 * price, 0, 1},  // the lead costs too much: second place
      {5.5 * price, 2, 4},  // the lead is four more
      {0.5 * price, 0, 0},  // not even one share
      {10 * price, 6, 0},   // leads already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cash << " cash, " << c.held << " held");
    t.player(1).cash = c.cash;
    t.player(1).shares[3] = c.held;
    const std::vector<TradeRequest> trades = planTrades(t.s, TradePlan::Stake);
    if (c.bought == 0) {
      EXPECT_TRUE(trades.empty());
    } else {
      ASSERT_EQ(trades.size(), 1u);
      EXPECT_EQ(trades[0].company, 3);
      EXPECT_EQ(trades[0].count, c.bought);
    }
  }
}

// A human at the table: the hint before placing names a chit of the hand,
// the one after placing names trades, and neither changes the game or its
// random source.
TEST(ExpertHint, HintNamesAMoveAndLeavesTheGameAsItWas) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.random.seed(77);
  game.state.options.blanksOn = false;
  game.state.roster[1] = {PlayerKind::Smart, "Cpu"};
  game.state.roster[2] = {PlayerKind::Human, "Ann"};
  newGame(game);
  // Some turns, so that companies are open.
  int hints = 0;
  for (int turn = 0; turn < 30 && !game.state.noGame; ++turn) {
    hooks.posted.run(game);
    if (game.state.current().isComputer) continue;
    ++hints;
    const Hint hint = expertHint(game, tinyBudget);
    ASSERT_TRUE(hint.placing);
    const std::string before = savedGameText(game.state);
    Random random = game.random;
    EXPECT_EQ(expertHint(game, tinyBudget).move, hint.move) << "the same hint when asked again";
    EXPECT_EQ(savedGameText(game.state), before);
    EXPECT_EQ(random.below(1000000), game.random.below(1000000));
    ASSERT_FALSE(hint.text.empty());
    if (hint.move.kind == ExpertMove::Kind::Place) {
      const Chit chit = game.state.current().hand[hint.move.slot];
      EXPECT_EQ(hint.text.rfind(chitName(chit), 0), 0u) << hint.text;
      ASSERT_TRUE(requestPlaceChit(game, hint.move.slot));
    } else {
      hooks.chitAnswers.push_back(hint.move.slot);
      ASSERT_TRUE(discardChit(game));
    }
    const std::string placed = savedGameText(game.state);
    const Hint trades = expertHint(game, tinyBudget);
    EXPECT_FALSE(trades.placing);
    EXPECT_FALSE(trades.text.empty());
    EXPECT_EQ(savedGameText(game.state), placed);
    postMessage(game, PostedMessage::EndTurn);
  }
  EXPECT_EQ(hints, 30);
}

// Humans with blanks on: the hint's simulations turn every seat into a
// computer, which must neither hold the human's blank nor draw one (a Debug
// build checks each simulated turn). The hint never names a blank.
TEST(ExpertHint, HintsWithBlanksInHandLeaveTheGameSound) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.random.seed(5);
  game.state.options.blanksOn = true;
  game.state.roster[1] = {PlayerKind::Human, "Ann"};
  game.state.roster[2] = {PlayerKind::Human, "Bob"};
  newGame(game);
  int hintsWithBlank = 0;
  for (int turn = 0; turn < 80 && !game.state.noGame; ++turn) {
    hooks.posted.run(game);
    const Hand& hand = game.state.current().hand;
    const bool holdsBlank = std::any_of(
        hand.begin(), hand.end(), [](const Chit& chit) { return chit.inHand && chit.isBlank(); });
    const std::string before = savedGameText(game.state);
    const Hint hint = expertHint(game, tinyBudget);
    EXPECT_EQ(savedGameText(game.state), before);
    if (holdsBlank) ++hintsWithBlank;
    if (hint.move.kind == ExpertMove::Kind::Place) {
      ASSERT_FALSE(hand[hint.move.slot].isBlank()) << hint.text;
      ASSERT_TRUE(requestPlaceChit(game, hint.move.slot));
    } else {
      hooks.chitAnswers.push_back(hint.move.slot);
      ASSERT_TRUE(discardChit(game));
    }
    if (auto broken = checkConsistency(game.state)) FAIL() << *broken;
    const std::string placed = savedGameText(game.state);
    expertHint(game, tinyBudget);
    EXPECT_EQ(savedGameText(game.state), placed);
    postMessage(game, PostedMessage::EndTurn);
  }
  EXPECT_GT(hintsWithBlank, 0) << "a seed whose game deals a blank";
}

}  // namespace
}  // namespace ardovance
