#include "engine/gestures.h"

#include <gtest/gtest.h>

#include "computer/message_loop.h"
#include "engine/trading.h"
#include "engine/turn_log.h"
#include "engine/turns.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

// Each gesture a person can make, as the window and the command line make it.
bool gesture(Table& t, const std::string& name) {
  const BlankSquareQuestion noSquare = [] { return std::optional<std::string>(); };
  if (name == "end turn") return requestEndTurn(t.game);
  if (name == "discard") return discardChit(t.game);
  if (name == "trade") return tradeShares(t.game, 'A', 27);
  if (name == "place from the list") return requestPlaceFromList(t.game, noSquare);
  if (name == "double click on the hand") {
    return requestDoubleClick(t.game, {.inHand = true, .slot = 1}, noSquare);
  }
  if (name == "double click on the board") {
    return requestDoubleClick(t.game, {.letter = 'B', .number = 2}, noSquare);
  }
  if (name == "press on the hand") return requestDragStart(t.game, 1);
  if (name == "drop") {
    const Chit chit = t.s.current().hand[1];
    return requestDropChit(t.game, 1, chit.column(), chit.row());
  }
  ADD_FAILURE() << "no gesture " << name;
  return false;
}

const char* const gestures[] = {"end turn",
                                "discard",
                                "trade",
                                "place from the list",
                                "double click on the hand",
                                "double click on the board",
                                "press on the hand",
                                "drop"};

// Player 2 plays by itself; Player1 is human.
void secondPlayerIsAComputer(Table& t) { setPlayerKind(t.s, 2, PlayerKind::Smart); }

// While a computer is to move, waiting to play as much as playing, every
// gesture meets the computer refusal when it is made: no question is asked,
// nothing is queued and nothing changes.
TEST(Gestures, EachRefusesAtOnceWhileAComputerIsToMove) {
  for (const bool thinking : {false, true}) {
    for (const char* name : gestures) {
      SCOPED_TRACE(std::string(name) + (thinking ? ", computer playing" : ", computer waiting"));
      Table t;
      secondPlayerIsAComputer(t);
      t.s.currentPlayer = 2;
      t.s.computerThinking = thinking;
      const GameState before = t.s;
      EXPECT_FALSE(gesture(t, name));
      EXPECT_EQ(t.hooks.beeps, 1);
      ASSERT_EQ(t.hooks.messages.size(), 1u);
      EXPECT_EQ(t.hooks.messages[0].text, "Computer is Thinking!");
      EXPECT_EQ(t.hooks.messages[0].caption, "Illegal Command");
      EXPECT_TRUE(t.hooks.unanswered.empty());
      EXPECT_TRUE(t.hooks.posted.empty());
      EXPECT_EQ(t.s.current().hand, before.current().hand);
      EXPECT_EQ(t.s.placedThisTurn, before.placedThisTurn);
    }
  }
}

// End Turn is decided when it is given; once accepted it runs after the
// handler, in its own turn only. Given twice before it ran (a double click
// on the ribbon's End), the second is dropped rather than ending the
// computer's turn that follows, whose own end of turn then finds the human
// to move.
TEST(Gestures, EndTurnDecidedAtOnceAndDroppedOnceItsTurnIsOver) {
  Table t;
  secondPlayerIsAComputer(t);
  EXPECT_FALSE(requestEndTurn(t.game));
  ASSERT_NE(t.hooks.lastMessage(), nullptr);
  EXPECT_EQ(t.hooks.lastMessage()->text, "You must place or discard a piece");
  EXPECT_TRUE(t.hooks.posted.empty());
  t.hooks.messages.clear();

  ASSERT_TRUE(t.place("F6"));
  ASSERT_TRUE(requestEndTurn(t.game));
  ASSERT_TRUE(requestEndTurn(t.game));
  ASSERT_EQ(t.hooks.posted.size(), 2u);
  EXPECT_EQ(t.hooks.posted[0].givenIn, turnStamp(t.s));

  using Ran = TurnQueue::Ran;
  std::vector<Ran> ran;
  while (!t.hooks.posted.empty()) ran.push_back(t.hooks.posted.runOne(t.game));
  // Player1's end, the stale second end, the computer's turn and its end.
  EXPECT_EQ(ran,
            (std::vector{Ran::EndTurnActed, Ran::Stale, Ran::ComputerTurn, Ran::EndTurnActed}));
  EXPECT_EQ(t.s.currentPlayer, 1);
  EXPECT_EQ(t.s.turnsPlayed, 2);
  EXPECT_FALSE(t.s.placedThisTurn);
  EXPECT_TRUE(t.hooks.messages.empty());
}

// An End Turn whose turn passed to a computer by Change To Computer, and one
// of a game that ended, are dropped too.
TEST(Gestures, EndTurnOfAnEndedTurnOrGameIsDropped) {
  for (const bool endGame : {false, true}) {
    SCOPED_TRACE(endGame ? "game ended" : "changed to computer");
    Table t;
    ASSERT_TRUE(t.place("F6"));
    ASSERT_TRUE(requestEndTurn(t.game));
    const Posted end = t.hooks.posted.back();
    if (endGame) {
      stopGame(t.s);
    } else {
      t.s.placedThisTurn = false;
      ASSERT_TRUE(changeToComputer(t.game));
      t.s.placedThisTurn = true;  // as after the computer's placement
    }
    const int player = t.s.currentPlayer;
    EXPECT_FALSE(dispatchPosted(t.game, end));
    EXPECT_EQ(t.s.currentPlayer, player);
    EXPECT_EQ(t.s.turnsPlayed, 0);
    EXPECT_TRUE(t.hooks.messages.empty());
  }
}

TEST(Gestures, EndingAGameChangesItsSerial) {
  Table t;
  const std::uint32_t playing = t.s.gameSerial;
  t.hooks.yesNoAnswers = {true};
  t.s.current().isComputer = true;
  EXPECT_FALSE(requestEndGame(t.game));
  EXPECT_TRUE(t.s.noGame);
  EXPECT_NE(t.s.gameSerial, playing);

  Table played;
  const std::uint32_t before = played.s.gameSerial;
  finishGame(played.game);
  EXPECT_TRUE(played.s.noGame);
  EXPECT_NE(played.s.gameSerial, before);
}

// A blank dragged to a square keeps its hand entry's letter and number; the
// keyboard renames it to the square typed. Either way the turn reads as the
// blank placed on that square.
TEST(Gestures, DraggedBlankKeepsItsNameAndTheLogNamesTheSquare) {
  for (const bool dragged : {true, false}) {
    SCOPED_TRACE(dragged ? "dragged" : "typed");
    Table t;
    t.s.options.blanksOn = true;
    t.s.current().hand[2] = Chit{.letter = blankLetter, .number = blankNumber, .inHand = true};
    const GameState before = t.s;
    if (dragged) {
      ASSERT_TRUE(requestDropChit(t.game, 2, 4, 4));
    } else {
      ASSERT_TRUE(requestPlaceChit(t.game, 2, "E5"));
    }
    const Chit& entry = t.s.current().hand[2];
    EXPECT_FALSE(entry.inHand);
    EXPECT_EQ(entry.isBlank(), dragged);
    if (!dragged) {
      EXPECT_EQ(chitName(entry), "E5");
    }
    EXPECT_EQ(t.s.pool.squareStatus[4][4], squarePlayed);
    EXPECT_EQ(describeTurn(before, t.s, t.s), "turn 1 Player1: places blank on E5");
  }
  Table t;
  t.s.options.blanksOn = true;
  t.s.current().hand[2] = Chit{.letter = blankLetter, .number = blankNumber, .inHand = true};
  const GameState before = t.s;
  t.hooks.chitAnswers = {2};
  ASSERT_TRUE(discardChit(t.game));
  EXPECT_EQ(describeTurn(before, t.s, t.s), "turn 1 Player1: discards blank");
}

}  // namespace
}  // namespace ardovance
