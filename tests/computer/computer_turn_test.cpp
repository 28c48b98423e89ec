#include "computer/computer_turn.h"

#include <gtest/gtest.h>

#include "computer_table.h"
#include "engine/consistency.h"
#include "engine/turns.h"
#include "scripted/scripted_hooks.h"

namespace ardovance {
namespace {

using testing::ComputerTable;
using testing::RecordingHooks;

// A founding chit (scored without messages) and two open companies far
// apart, so that messages run once after the placement and then in every
// rival search of the trading.
struct TurnTable : ComputerTable {
  RecordingHooks recording;
  TurnTable() {
    game.hooks = &recording;
    board({"11.......33", "", "", "", "U"});
    give("B5", 1);
    player(1).cash = 1000;
  }
};

TEST(ComputerTurn, PlacesTradesAndHandsOverThinkingOnlyWhileItRuns) {
  TurnTable t;
  std::vector<bool> thinking;
  t.recording.onPump = [&] { thinking.push_back(t.s.computerThinking); };
  computerTurn(t.game);
  EXPECT_EQ(t.at("B5"), 2);  // the first closed company
  EXPECT_TRUE(t.s.placedThisTurn);
  EXPECT_LT(t.player(1).cash, 20.0);  // less than a share of the cheapest
  EXPECT_EQ(t.recording.postedMessages(), std::vector{PostedMessage::EndTurn});
  EXPECT_FALSE(t.s.computerThinking);
  ASSERT_FALSE(thinking.empty());
  for (bool b : thinking) EXPECT_TRUE(b);
  EXPECT_EQ(checkConsistency(t.s), std::nullopt);
  // Its own end-turn message is accepted and the turn passes on.
  EXPECT_TRUE(endTurn(t.game));
  EXPECT_EQ(t.s.currentPlayer, 2);
}

TEST(ComputerTurn, MessageArrivingAfterTheGameEndedDoesNothing) {
  TurnTable t;
  t.s.noGame = true;
  computerTurn(t.game);
  EXPECT_TRUE(t.slot(1).inHand);
  EXPECT_EQ(t.at("B5"), emptySquare);
  EXPECT_FALSE(t.s.placedThisTurn);
  EXPECT_DOUBLE_EQ(t.player(1).cash, 1000.0);
  EXPECT_TRUE(t.recording.posted.empty());
  EXPECT_FALSE(t.s.computerThinking);
}

TEST(ComputerTurn, GameEndedByTheCloseQueryStopsAtTheNextTest) {
  struct Case {
    const char* name;
    int pump;     // the pump at which the user says Yes
    bool placed;  // whether the placement ran
    bool traded;  // whether the trading ran
  };
  const Case cases[] = {
      {"before the placement", 1, false, false},
      {"after the placement", 2, true, false},
      {"after the trading", 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnTable t;
    t.recording.yesNoAnswers = {true};
    int pumps = 0;
    t.recording.onPump = [&] {
      if (++pumps == c.pump) requestEndGame(t.game);
    };
    computerTurn(t.game);
    EXPECT_TRUE(t.recording.shown("Do you wish to end the game?"));
    EXPECT_TRUE(t.s.noGame);
    EXPECT_EQ(t.at("B5"), c.placed ? 2 : emptySquare);
    // A step that began runs to its end.
    EXPECT_EQ(t.player(1).cash < 20.0, c.traded);
    EXPECT_TRUE(t.recording.posted.empty());
    EXPECT_FALSE(t.s.computerThinking);
    EXPECT_GE(t.recording.panels, 1);
    EXPECT_EQ(checkConsistency(t.s), std::nullopt);
  }
}

// A turn message must belong to the game that is on, and a computer turn
// plays only for a computer that has not yet placed.
TEST(ComputerTurn, RunsOnlyForAComputerToMoveThatHasNotPlaced) {
  struct Case {
    const char* name;
    bool human;
    bool placed;
  };
  const Case cases[] = {{"a human to move", true, false}, {"already placed", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnTable t;
    t.s.current().isComputer = !c.human;
    t.s.placedThisTurn = c.placed;
    computerTurn(t.game);
    EXPECT_TRUE(t.slot(1).inHand);
    EXPECT_DOUBLE_EQ(t.player(1).cash, 1000.0);
    EXPECT_TRUE(t.recording.posted.empty());
    EXPECT_FALSE(t.s.computerThinking);
  }
}

// A new all-computer game posts its first computer turn; the game is ended
// from the close query before it runs and another is started. The first
// game's message is dropped: player 1 plays once, and its turn ends.
TEST(ComputerTurn, StaleTurnMessageOfAnEndedGameIsDropped) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.random.seed(5);
  game.state.options.blanksOn = false;
  game.state.roster[1] = {PlayerKind::Smart, "Ada"};
  game.state.roster[2] = {PlayerKind::Smart, "Bit"};
  newGame(game);
  hooks.yesNoAnswers = {true};
  EXPECT_FALSE(requestEndGame(game));
  ASSERT_TRUE(game.state.noGame);
  newGame(game);
  ASSERT_EQ(hooks.posted.size(), 2u);
  EXPECT_EQ(hooks.posted.runOne(game), TurnQueue::Ran::Stale);  // the ended game's
  EXPECT_FALSE(game.state.placedThisTurn);
  EXPECT_EQ(hooks.posted.runOne(game), TurnQueue::Ran::ComputerTurn);
  EXPECT_TRUE(game.state.placedThisTurn);
  EXPECT_EQ(hooks.postedMessages(), std::vector{PostedMessage::EndTurn});
  hooks.posted.run(game, [&] { return game.state.currentPlayer == 2; });
  EXPECT_EQ(game.state.currentPlayer, 2);
  EXPECT_FALSE(hooks.shown("You must place or discard a piece"));
}

// While a computer turn lets messages run, the user ends the game and starts
// or loads another in which a human is to move: the turn stops there and
// never plays for her.
TEST(ComputerTurn, StopsWhenAnotherGameReplacesItsOwn) {
  for (const int pump : {1, 2, 3}) {
    SCOPED_TRACE(pump);
    TurnTable t;
    int pumps = 0;
    GameState replaced;
    t.recording.onPump = [&] {
      if (++pumps != pump) return;
      t.s.noGame = true;  // the close query
      for (int line = 1; line <= maxPlayers; ++line) t.s.roster[line].kind = PlayerKind::None;
      t.s.roster[1] = {PlayerKind::Human, "Eve"};
      t.s.roster[2] = {PlayerKind::Human, "Fay"};
      newGame(t.game);
      replaced = t.s;
    };
    computerTurn(t.game);
    EXPECT_EQ(pumps, pump);
    EXPECT_FALSE(t.s.noGame);
    EXPECT_FALSE(t.s.placedThisTurn);
    EXPECT_FALSE(t.s.computerThinking);
    EXPECT_EQ(t.s.players[1].hand, replaced.players[1].hand);
    EXPECT_EQ(t.s.players[1].shares, replaced.players[1].shares);
    EXPECT_DOUBLE_EQ(t.s.players[1].cash, replaced.players[1].cash);
    EXPECT_TRUE(t.recording.posted.empty());
  }
}

// A computer holding a blank (only a broken state can hand it one) never
// tries it on a square: it scores nothing and is discarded, marking no
// square.
TEST(ComputerTurn, BlankInAComputersHandIsDiscardedWithoutASquare) {
  ComputerTable t;
  t.board({"11"});
  t.s.current().hand[1] = Chit{.letter = blankLetter, .number = blankNumber, .inHand = true};
  const GameState before = t.s;
  const std::vector<int> codes = t.codes();
  computerTurn(t.game);
  EXPECT_TRUE(t.s.placedThisTurn);
  EXPECT_FALSE(t.slot(1).inHand);
  EXPECT_EQ(t.s.pool.squareStatus, before.pool.squareStatus);
  EXPECT_EQ(t.s.pool.undrawn, before.pool.undrawn);
  EXPECT_EQ(t.s.options, before.options);
  EXPECT_EQ(t.codes(), codes);
  EXPECT_EQ(t.hooks.postedMessages(), std::vector{PostedMessage::EndTurn});
}

TEST(ComputerTurn, HandWithNothingLeftStillEndsItsTurn) {
  ComputerTable t;
  t.board({"11"});
  computerTurn(t.game);
  EXPECT_EQ(t.hooks.postedMessages(), std::vector{PostedMessage::EndTurn});
  EXPECT_TRUE(endTurn(t.game));
  EXPECT_FALSE(t.hooks.shown("You must place or discard a piece"));
}

TEST(ComputerTurn, TwoComputersPlayAGameToItsEnd) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.random.seed(77);
  game.state.options.columnCount = 12;
  game.state.options.rowCount = 12;
  game.state.options.blanksOn = false;
  game.state.roster[1] = {PlayerKind::Smart, "Ada"};
  game.state.roster[2] = {PlayerKind::Dumb, "Bit"};
  newGame(game);
  ASSERT_EQ(hooks.postedMessages(), std::vector{PostedMessage::ComputerTurn});
  long ran = 0;
  hooks.posted.run(game, [&] { return ++ran > 10000; });
  EXPECT_TRUE(game.state.noGame);
  EXPECT_TRUE(hooks.posted.empty());
  EXPECT_GT(ran, 2 * 144 / 4);  // no game ends before a quarter of the board was played
  ASSERT_EQ(hooks.gameOvers.size(), 1u);
  EXPECT_EQ(hooks.gameOvers[0].size(), 2u);
  EXPECT_TRUE(hooks.unanswered.empty());
  EXPECT_TRUE(hooks.messages.empty());
}

}  // namespace
}  // namespace ardovance
