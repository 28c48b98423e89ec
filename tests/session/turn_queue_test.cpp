#include "session/turn_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gestures.h"
#include "engine/new_game.h"
#include "engine/turn_log.h"
#include "engine/turns.h"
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

// A seeded game of two seats on a small board, its computer turns collected
// as the queue describes them.
struct QueueGame {
  ScriptedHooks hooks;
  Game game{hooks};
  GameState& s = game.state;
  std::vector<PlayedTurn> played;

  explicit QueueGame(PlayerKind first = PlayerKind::Smart, PlayerKind second = PlayerKind::Smart,
                     std::uint64_t seed = 77) {
    game.random.seed(seed);
    s.options.columnCount = 12;
    s.options.rowCount = 12;
    s.options.blanksOn = false;
    s.roster[1] = {first, "Ada"};
    s.roster[2] = {second, "Bit"};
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
    if (t.hooks.posted.runOne(t.game) != Ran::ComputerTurn) {
      EXPECT_EQ(t.played.size(), described);  // an end of turn says nothing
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

// The window searches the Expert's move off its thread and hands it in: the
// turn at the front plays that move, and only a computer turn that plays
// takes it.
TEST(TurnQueue, PlaysASearchedMoveOnlyForTheComputerTurnThatPlays) {
  const ExpertMove pass{};
  ASSERT_EQ(pass.kind, ExpertMove::Kind::Pass);
  {
    QueueGame t(PlayerKind::Expert);
    EXPECT_EQ(t.hooks.posted.runOne(t.game, nearestRival, &pass), Ran::ComputerTurn);
    ASSERT_EQ(t.played.size(), 1u);
    EXPECT_EQ(t.played.front().line, "turn 1 Ada: passes");
    EXPECT_EQ(t.hooks.postedMessages(), std::vector{PostedMessage::EndTurn});
  }
  {
    // A person to move: a turn message for the seat plays nothing.
    QueueGame t(PlayerKind::Human, PlayerKind::Expert);
    ASSERT_TRUE(t.hooks.posted.empty());
    t.hooks.post({PostedMessage::ComputerTurn, t.s.gameSerial, std::nullopt});
    EXPECT_FALSE(t.hooks.posted.computerTurnNext(t.s));
    EXPECT_EQ(t.hooks.posted.runOne(t.game, nearestRival, &pass), Ran::ComputerTurn);
    EXPECT_FALSE(t.s.placedThisTurn);
    EXPECT_TRUE(t.played.empty());
    EXPECT_TRUE(t.hooks.posted.empty());
  }
}

}  // namespace
}  // namespace ardovance
