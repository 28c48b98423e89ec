#include "computer/computer_turn.h"

#include <gtest/gtest.h>

#include "computer/message_loop.h"
#include "computer_table.h"
#include "engine/consistency.h"
#include "engine/turns.h"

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
  EXPECT_EQ(t.recording.posted, std::deque<PostedMessage>{PostedMessage::EndTurn});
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
    bool traded;  // whether the trading ran
  };
  const Case cases[] = {
      {"after the placement", 1, false},
      {"while the computer trades", 2, true},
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
    EXPECT_EQ(t.at("B5"), 2);  // the placement was complete before
    // A trading step that began runs to its end.
    EXPECT_EQ(t.player(1).cash < 20.0, c.traded);
    EXPECT_TRUE(t.recording.posted.empty());
    EXPECT_FALSE(t.s.computerThinking);
    EXPECT_GE(t.recording.panels, 1);
    EXPECT_EQ(checkConsistency(t.s), std::nullopt);
  }
}

TEST(ComputerTurn, HandWithNothingLeftStillEndsItsTurn) {
  ComputerTable t;
  t.board({"11"});
  computerTurn(t.game);
  EXPECT_EQ(t.hooks.posted, std::deque<PostedMessage>{PostedMessage::EndTurn});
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
  ASSERT_EQ(hooks.posted, std::deque<PostedMessage>{PostedMessage::ComputerTurn});
  long ran = 0;
  runPostedMessages(game, hooks, [&] { return ++ran > 10000; });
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
