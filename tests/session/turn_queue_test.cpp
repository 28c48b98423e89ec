#include "session/turn_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "computer/expert_player.h"
#include "engine/gestures.h"
#include "engine/new_game.h"
#include "engine/trading.h"
#include "engine/turn_log.h"
#include "engine/turns.h"
#include "engine/undo.h"
#include "savegame/saved_game.h"
#include "support/table.h"

namespace ardovance {
namespace {

using Ran = TurnQueue::Ran;

std::vector<int> boardCodes(const GameState& s) {
  std::vector<int> codes;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) codes.push_back(s.code(c, r));
  }
  return codes;
}

// A seeded game on a small board, its computer turns collected as the queue
// describes them.
struct QueueGame {
  ScriptedHooks hooks;
  Game game{hooks};
  GameState& s = game.state;
  std::vector<PlayedTurn> played;

  explicit QueueGame(const std::vector<PlayerKind>& kinds = {PlayerKind::Smart, PlayerKind::Smart},
                     std::uint64_t seed = 77) {
    game.random.seed(seed);
    s.options.columnCount = 12;
    s.options.rowCount = 12;
    s.options.blanksOn = false;
    const char* const names[] = {"Ada", "Bit", "Cy"};
    for (std::size_t i = 0; i < kinds.size(); ++i) s.roster[i + 1] = {kinds[i], names[i]};
    hooks.posted.onTurnPlayed = [this](const PlayedTurn& turn) { played.push_back(turn); };
    newGame(game);
  }
};

TEST(TurnQueue, RunsOneMessageAtATimeInTheOrderPosted) {
  QueueGame t;
  ASSERT_EQ(t.hooks.postedMessages(), std::vector{PostedMessage::ComputerTurn});
  // A message left by an earlier game waits behind Ada's turn.
  const Posted stale{PostedMessage::EndTurn, t.s.gameSerial - 1, std::nullopt};
  t.hooks.post(stale);

  EXPECT_EQ(t.hooks.posted.runOne(t.game), Ran::ComputerTurn);
  EXPECT_TRUE(t.s.placedThisTurn);
  // Her end of turn is queued behind the message that was there first.
  const Posted adasEnd{PostedMessage::EndTurn, t.s.gameSerial, std::nullopt};
  EXPECT_EQ(t.hooks.posted.messages(), (std::deque<Posted>{stale, adasEnd}));

  EXPECT_EQ(t.hooks.posted.runOne(t.game), Ran::Stale);
  EXPECT_EQ(t.s.currentPlayer, 1);
  EXPECT_EQ(t.hooks.posted.runOne(t.game), Ran::EndTurnActed);
  EXPECT_EQ(t.s.currentPlayer, 2);
  EXPECT_EQ(t.hooks.postedMessages(), std::vector{PostedMessage::ComputerTurn});

  // `run` asks before each message and counts what it took off.
  EXPECT_EQ(t.hooks.posted.run(t.game, [&] { return t.s.currentPlayer == 1; }), 2);
  EXPECT_EQ(t.s.turnsPlayed, 2);
  EXPECT_EQ(t.hooks.postedMessages(), std::vector{PostedMessage::ComputerTurn});

  t.hooks.posted.clear();
  EXPECT_EQ(t.hooks.posted.runOne(t.game), Ran::Nothing);
  EXPECT_EQ(t.hooks.posted.run(t.game), 0);
}

// A person's End Turn, queued once Ann placed, then the game or turn moves
// on before it runs: it is dropped and nothing happens; as it stands it ends
// her turn.
TEST(TurnQueue, DropsAnEndTurnOfAnEarlierGameTurnOrSeat) {
  struct Case {
    const char* name;
    std::function<void(testing::Table&)> meanwhile;
    Ran expected;
  };
  const std::vector<Case> cases = {
      {"nothing happened", [](testing::Table&) {}, Ran::EndTurnActed},
      {"the game was ended", [](testing::Table& t) { stopGame(t.s); }, Ran::Stale},
      {"another game began", [](testing::Table& t) { beginGameSerial(t.s); }, Ran::Stale},
      {"a later turn", [](testing::Table& t) { ++t.s.turnsPlayed; }, Ran::Stale},
      {"a computer took the seat", [](testing::Table& t) { t.s.current().isComputer = true; },
       Ran::Stale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Table t;
    ASSERT_TRUE(t.place("F6"));
    ASSERT_TRUE(requestEndTurn(t.game));
    ASSERT_EQ(t.hooks.posted.size(), 1u);
    c.meanwhile(t);
    const int turns = t.s.turnsPlayed;
    EXPECT_EQ(t.hooks.posted.runOne(t.game), c.expected);
    EXPECT_TRUE(t.hooks.posted.empty());
    EXPECT_EQ(t.s.turnsPlayed, turns + (c.expected == Ran::EndTurnActed ? 1 : 0));
    EXPECT_EQ(t.s.currentPlayer, c.expected == Ran::EndTurnActed ? 2 : 1);
  }
}

// A new game started while the last one's turn waits: only the new game's
// turn plays, and only it is described.
TEST(TurnQueue, DropsAComputerTurnOfAnEarlierGame) {
  QueueGame t;
  newGame(t.game);
  ASSERT_EQ(t.hooks.posted.size(), 2u);
  EXPECT_EQ(t.hooks.posted.runOne(t.game), Ran::Stale);
  EXPECT_FALSE(t.s.placedThisTurn);
  EXPECT_TRUE(t.played.empty());
  EXPECT_EQ(t.hooks.posted.runOne(t.game), Ran::ComputerTurn);
  EXPECT_TRUE(t.s.placedThisTurn);
  EXPECT_EQ(t.played.size(), 1u);
  EXPECT_EQ(t.hooks.postedMessages(), std::vector{PostedMessage::EndTurn});
}

// Every computer turn of a seeded game is described once, from the state
// before it, the one right after its placement and the one when it returned.
TEST(TurnQueue, DescribesEachComputerTurnFromItsThreeMoments) {
  QueueGame t;
  int computerTurns = 0;
  int traded = 0;
  for (long cap = 0; !t.hooks.posted.empty() && cap < 10000; ++cap) {
    const std::size_t described = t.played.size();
    const Ran ran = t.hooks.posted.runOne(t.game);
    t.hooks.posted.observe(t.s);  // as an owner that follows people's turns
    if (ran != Ran::ComputerTurn) {
      EXPECT_EQ(t.played.size(), described);  // a computer's end of turn says nothing
      continue;
    }
    ++computerTurns;
    ASSERT_EQ(t.played.size(), described + 1);
    const PlayedTurn& turn = t.played.back();
    SCOPED_TRACE(turn.line);
    ASSERT_TRUE(turn.before && turn.placed && turn.after);
    EXPECT_EQ(turn.line, describeTurn(*turn.before, *turn.placed, *turn.after));
    const std::string opening = "turn " + std::to_string(turn.before->turnsPlayed + 1) + " " +
                                turn.before->current().name + ": ";
    EXPECT_EQ(turn.line.rfind(opening, 0), 0u);
    EXPECT_FALSE(turn.before->placedThisTurn);
    EXPECT_TRUE(turn.placed->placedThisTurn);
    // Only trading lies between the placement and the end: the board is
    // the placement's, the shares may differ.
    EXPECT_EQ(boardCodes(*turn.placed), boardCodes(*turn.after));
    EXPECT_EQ(turn.placed->turnsPlayed, turn.before->turnsPlayed);
    EXPECT_EQ(turn.after->turnsPlayed, turn.before->turnsPlayed);
    const int p = turn.before->currentPlayer;
    if (turn.placed->players[p].shares != turn.after->players[p].shares) {
      ++traded;
      EXPECT_NE(turn.line.find("; "), std::string::npos);
    } else {
      EXPECT_EQ(turn.line.find("; "), std::string::npos);
    }
  }
  EXPECT_TRUE(t.s.noGame);
  EXPECT_EQ(static_cast<int>(t.played.size()), computerTurns);
  EXPECT_GT(traded, 0);  // the halves were told apart
  EXPECT_LT(traded, computerTurns);
}

// End Game meets a computer turn at one of its pumps: stopped before its
// placement the turn did nothing worth a line; stopped after it, the line
// tells the placement and the end; a game replaced meanwhile is not the
// turn's to describe.
TEST(TurnQueue, DescribesAStoppedTurnOnlyWhenItPlacedInTheSameGame) {
  struct Case {
    const char* name;
    int atPump;
    bool replace;
    bool described;
  };
  const std::vector<Case> cases = {
      {"ended before the placement", 1, false, false},
      {"ended after the placement", 2, false, true},
      {"ended after the trading", 3, false, true},
      {"replaced after the placement", 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueueGame t;
    int pumps = 0;
    t.hooks.onPump = [&] {
      if (++pumps != c.atPump) return;
      if (c.replace) {
        beginGameSerial(t.s);
      } else {
        stopGame(t.s);
      }
    };
    EXPECT_EQ(t.hooks.posted.runOne(t.game), Ran::ComputerTurn);
    EXPECT_EQ(pumps, c.atPump);
    ASSERT_EQ(t.played.size(), c.described ? 1u : 0u);
    if (!c.described) continue;
    const PlayedTurn& turn = t.played.front();
    EXPECT_TRUE(turn.after->noGame);
    EXPECT_TRUE(turn.placed->placedThisTurn);
    EXPECT_FALSE(turn.placed->noGame);
    EXPECT_EQ(turn.line, describeTurn(*turn.before, *turn.placed, *turn.after));
  }
}

// A person's turn, as an owner that shows the queue each step: told when
// the End Turn that ends it runs, from its start, its placement (the one
// left standing after an Undo) and its end; a refused End Turn says nothing.
TEST(TurnQueue, DescribesAPersonsTurnWhenItsEndTurnRuns) {
  testing::Table t;
  std::vector<std::string> lines;
  TurnQueue& queue = t.hooks.posted;
  queue.onTurnPlayed = [&](const PlayedTurn& turn) {
    EXPECT_EQ(turn.line, describeTurn(*turn.before, *turn.placed, *turn.after));
    lines.push_back(turn.line);
  };
  const auto step = [&](bool done) {
    EXPECT_TRUE(done);
    while (!queue.empty()) {
      queue.runOne(t.game);
      queue.observe(t.s);
    }
    queue.observe(t.s);
  };
  t.board({"U"});
  t.give("B1", 1);
  t.give("E5", 2);
  queue.restart(t.s);
  const std::string first = t.s.current().name;
  const std::string second = t.s.players[2].name;
  step(!requestEndTurn(t.game));  // nothing placed yet
  step(requestPlaceChit(t.game, 2));
  step(requestUndo(t.game));
  t.hooks.companyAnswers = {4};
  step(requestPlaceChit(t.game, 1));
  t.hooks.tradeAnswers = {{4, 7}};
  step(tradeShares(t.game, 'A', 27));
  EXPECT_TRUE(lines.empty());
  step(requestEndTurn(t.game));
  const std::string company = companyTable[4].shortName;
  EXPECT_EQ(lines, std::vector<std::string>{"turn 1 " + first + ": places B1, founds " + company +
                                            "; buys 7 " + company});

  const std::string discarded = chitName(t.s.current().hand[1]);
  t.hooks.chitAnswers = {1};
  step(discardChit(t.game));
  step(requestEndTurn(t.game));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "turn 2 " + second + ": discards " + discarded);

  // A turn first met after its placement, as a game saved then is opened.
  t.give("C9", 1);
  step(requestPlaceChit(t.game, 1));
  queue.restart(t.s);
  step(requestEndTurn(t.game));
  EXPECT_EQ(lines.size(), 2u);
}

// The window searches the Expert's move off its thread and hands it in: the
// turn at the front plays that move, and only a computer turn that plays
// takes it.
TEST(TurnQueue, PlaysASearchedMoveOnlyForTheComputerTurnThatPlays) {
  const ExpertMove pass{};
  ASSERT_EQ(pass.kind, ExpertMove::Kind::Pass);
  {
    QueueGame t({PlayerKind::Expert, PlayerKind::Smart});
    EXPECT_EQ(t.hooks.posted.runOne(t.game, nearestRival, &pass), Ran::ComputerTurn);
    ASSERT_EQ(t.played.size(), 1u);
    EXPECT_EQ(t.played.front().line, "turn 1 Ada: passes");
    EXPECT_EQ(t.hooks.postedMessages(), std::vector{PostedMessage::EndTurn});
  }
  {
    // A person to move: a turn message for the seat plays nothing.
    QueueGame t({PlayerKind::Human, PlayerKind::Expert});
    ASSERT_TRUE(t.hooks.posted.empty());
    t.hooks.post({PostedMessage::ComputerTurn, t.s.gameSerial, std::nullopt});
    EXPECT_FALSE(t.hooks.posted.computerTurnNext(t.s));
    EXPECT_EQ(t.hooks.posted.runOne(t.game, nearestRival, &pass), Ran::ComputerTurn);
    EXPECT_FALSE(t.s.placedThisTurn);
    EXPECT_TRUE(t.played.empty());
    EXPECT_TRUE(t.hooks.posted.empty());
  }
}

// The window searches an Expert's move before its turn, on a copy of the
// state, and hands it in; the command line lets the turn search. Either way
// a seeded game ends in the same saved file and reads the same turn by turn.
TEST(TurnQueue, ASearchedExpertMovePlaysAsTheTurnsOwnSearch) {
  constexpr ExpertBudget budget{.deals = 1, .horizonRounds = 1, .passes = 2, .threads = 1};
  struct Played {
    std::string saved;
    std::vector<std::string> lines;
    int searched = 0;
  };
  const auto play = [&](std::uint64_t seed, bool searchAhead) {
    QueueGame t({PlayerKind::Expert, PlayerKind::Smart, PlayerKind::Expert}, seed);
    ExpertPlayer expert(budget, &t.game.random);
    t.game.expertChoices = &expert;
    Played out;
    for (long cap = 0; !t.hooks.posted.empty() && cap < 10000; ++cap) {
      std::optional<ExpertMove> move;
      if (searchAhead && t.hooks.posted.computerTurnNext(t.s) &&
          t.s.current().kind == PlayerKind::Expert) {
        const GameState copy = t.s;
        move = searchMove(copy, copy.currentPlayer, expertSeed(t.game, copy.currentPlayer),
                          expert.budget());
        ++out.searched;
      }
      t.hooks.posted.runOne(t.game, nearestRival, move ? &*move : nullptr);
    }
    EXPECT_TRUE(t.s.noGame);
    out.saved = savedGameText(t.s);
    for (const PlayedTurn& turn : t.played) out.lines.push_back(turn.line);
    return out;
  };
  for (const std::uint64_t seed : {3u, 8u}) {
    SCOPED_TRACE(seed);
    const Played inTurn = play(seed, false);
    const Played ahead = play(seed, true);
    EXPECT_GT(ahead.searched, 10);
    EXPECT_EQ(ahead.lines, inTurn.lines);
    EXPECT_EQ(ahead.saved, inTurn.saved);
  }
}

}  // namespace
}  // namespace ardovance
