#include "engine/placement.h"

#include <gtest/gtest.h>

#include "engine/trading.h"
#include "engine/turns.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

TEST(Placement, FoundingGivesTenSharesAndTakesEveryUnincorporatedNeighbour) {
  Table t;
  t.board({"U.U", "..."});
  t.hooks.companyAnswers = {6};
  ASSERT_TRUE(t.place("B1"));
  for (const char* square : {"A1", "B1", "C1"}) EXPECT_EQ(t.at(square), 6);
  EXPECT_EQ(t.s.current().shares[6], 10);
  EXPECT_NEAR(t.s.companies[6].price, 7.5 + 85.0 / 27.0, 1e-9);
  EXPECT_TRUE(t.s.placedThisTurn);
}

TEST(Placement, ALoneChitStaysUnincorporatedAndAGrowthAbsorbs) {
  Table t;
  t.board({"....", "11.U"});
  ASSERT_TRUE(t.place("A4"));
  EXPECT_EQ(t.at("A4"), unincorporated);
  t.s.placedThisTurn = false;
  ASSERT_TRUE(t.place("C2"));  // joins 1 and takes D2 with it: no founding
  EXPECT_EQ(t.at("C2"), 1);
  EXPECT_EQ(t.at("D2"), 1);
  EXPECT_TRUE(t.hooks.unanswered.empty());
  EXPECT_DOUBLE_EQ(t.s.companies[1].price, 44);
}

TEST(Placement, ChooseCompanyWithoutAClosedAnswerFoundsTheLowestClosed) {
  for (int answer : {0, 1, 9, -3}) {
    SCOPED_TRACE(answer);
    Table t;
    t.board({"U..11"});
    t.hooks.companyAnswers = {answer};
    ASSERT_TRUE(t.place("A2"));
    EXPECT_EQ(t.at("A2"), 2);  // company 1 is open
    EXPECT_EQ(t.s.current().shares[2], 10);
  }
}

TEST(Placement, BlankBesideUnincorporatedWithEveryCompanyOpenFoundsNothing) {
  Table t(2, 15, 12);
  t.s.options.blanksOn = true;  // a blank is dealt only with blank pieces on
  t.board({"11.22.33.44", "...........", "55.66.77.88", "...........", "U.........."});
  t.s.current().hand[1].number = blankNumber;
  ASSERT_TRUE(requestPlaceChit(t.game, 1, "A6"));
  EXPECT_EQ(t.at("A5"), unincorporated);
  EXPECT_EQ(t.at("A6"), unincorporated);
  EXPECT_TRUE(t.hooks.unanswered.empty());  // no dialog was shown
  for (int k = 1; k <= companyCount; ++k) EXPECT_EQ(t.s.current().shares[k], 0);
}

TEST(Placement, ComputerFoundsByItsMeansAndTheLimit) {
  struct Case {
    double cash;
    bool limitOn;
    int expected;
  };
  for (const Case& c : {Case{2500, true, 1}, Case{7000, true, 8}, Case{7000, false, 1}}) {
    SCOPED_TRACE(c.cash);
    GameState s;
    s.playerCount = 1;
    s.players[1].cash = c.cash;
    s.options.shareLimitOn = c.limitOn;
    EXPECT_EQ(chooseFoundingCompany(s), c.expected);
  }
}

TEST(Placement, BlankSquareEntryReadsAsTheKeyboardDialog) {
  Table t;
  t.s.pool.squareStatus[3][5] = squareDiscarded;  // D6
  struct Case {
    const char* text;
    const char* error;
    char letter;
    int number;
  };
  const Case cases[] = {
      {"C7", "", 'C', 7},
      {" c7", "", 'C', 7},
      {"C,7", "", 'C', 7},
      {"C 7", "", 'C', 7},
      {"C07", "", 'C', 7},
      {"A", "Number Out of Range", 0, 0},
      {"A0", "Number Out of Range", 0, 0},
      {"A27", "Number Out of Range", 0, 0},
      {"Ax", "Number Out of Range", 0, 0},
      {"C7 ", "Number Out of Range", 0, 0},
      {"7C", "Letter Coordinate Invalid", 0, 0},
      {"P1", "Letter Coordinate Invalid", 0, 0},
      {"D6", "Square Not Available", 0, 0},
      {"   C7", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const BlankSquareEntry entry = parseBlankSquare(t.s, c.text);
    EXPECT_EQ(entry.error, c.error);
    if (c.letter) {
      ASSERT_TRUE(entry.square);
      EXPECT_EQ(entry.square->first, c.letter);
      EXPECT_EQ(entry.square->second, c.number);
    } else {
      EXPECT_FALSE(entry.square);
    }
  }
}

TEST(Placement, HideAfterPlacementHidesAHumansHand) {
  Table t;
  t.s.options.hideChitsOnPlay = true;
  ASSERT_FALSE(t.s.chitsHidden);
  ASSERT_TRUE(t.place("F6"));
  EXPECT_TRUE(t.s.chitsHidden);
}

TEST(Placement, NotPlayableChitIsRefusedWithABeep) {
  Table t;
  t.give("F6");
  t.s.current().hand[1].inHand = false;
  EXPECT_FALSE(requestPlaceChit(t.game, 1));
  EXPECT_EQ(t.hooks.beeps, 1);
  EXPECT_FALSE(t.s.placedThisTurn);
}

// A whole short game between two humans, driven the way the window drives
// the engine: place, answer the dialogs, trade, end the turn.
// A chit dropped by the mouse: on its own square it is placed; anywhere else
// it goes back to the hand without a word. A blank goes on any square not yet
// played, a discarded one included.
TEST(Placement, DroppedChitGoesOnlyOnItsSquareAndABlankOnAnyUnplayedOne) {
  struct Case {
    const char* name;
    bool blank;
    const char* square;  // where it is dropped
    bool placed;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {"its own square", false, "C3", true, nullptr},
      {"another square", false, "C4", false, nullptr},
      {"off the board", false, "P3", false, nullptr},
      {"blank on an open square", true, "E5", true, nullptr},
      {"blank on a discarded square", true, "F6", true, nullptr},
      {"blank on a played square", true, "A1", false, "Square Already Occupied!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.board({"U"});
    t.s.pool.squareStatus[5][5] = squareDiscarded;  // F6
    t.give("C3", 2);
    if (c.blank) {
      t.s.options.blanksOn = true;
      t.s.current().hand[2] = Chit{.letter = blankLetter, .number = blankNumber, .inHand = true};
    }
    const Chit at = testing::chitAt(c.square);
    EXPECT_EQ(requestDropChit(t.game, 2, at.column(), at.row()), c.placed);
    EXPECT_EQ(t.s.placedThisTurn, c.placed);
    EXPECT_EQ(t.s.current().hand[2].inHand, !c.placed);
    if (c.placed) {
      EXPECT_EQ(t.at(c.square), unincorporated);
      EXPECT_EQ(t.s.pool.squareStatus[at.column()][at.row()], squarePlayed);
    }
    if (c.message) {
      ASSERT_NE(t.hooks.lastMessage(), nullptr);
      EXPECT_EQ(t.hooks.lastMessage()->text, c.message);
      EXPECT_EQ(t.hooks.lastMessage()->caption, "Blank Placement Mistake");
      EXPECT_EQ(t.hooks.lastMessage()->icon, MessageIcon::Warning);
    } else {
      EXPECT_TRUE(t.hooks.messages.empty());
    }
  }
}

TEST(Placement, DropRefusesOnAComputersTurnAndDoesNothingWithoutADrag) {
  Table t;
  t.give("C3", 1);
  t.s.current().isComputer = true;
  EXPECT_FALSE(requestDropChit(t.game, 1, 2, 2));
  EXPECT_EQ(t.hooks.lastMessage()->text, "Computer is Thinking!");
  t.s.current().isComputer = false;
  t.hooks.messages.clear();
  t.s.placedThisTurn = true;
  EXPECT_FALSE(requestDropChit(t.game, 1, 2, 2));
  t.s.placedThisTurn = false;
  t.s.noGame = true;
  EXPECT_FALSE(requestDropChit(t.game, 1, 2, 2));
  EXPECT_TRUE(t.hooks.messages.empty());
  EXPECT_EQ(t.at("C3"), emptySquare);
}

TEST(Placement, ScriptedGameFromFoundingToFinalRanking) {
  Table t(2, 12, 12);
  auto endTurnNow = [&] { ASSERT_TRUE(endTurn(t.game)); };
  // Turn 1 (Ann): a lone chit. Turn 2 (Bob): founds Weemoco beside it.
  ASSERT_TRUE(t.place("B2"));
  endTurnNow();
  t.hooks.companyAnswers = {7};
  ASSERT_TRUE(t.place("B3"));
  EXPECT_EQ(t.s.players[2].shares[7], 10);
  t.hooks.tradeAnswers = {{7, 20}};
  ASSERT_TRUE(tradeShares(t.game, 'B', 2));
  endTurnNow();
  // Turn 3 (Ann): grows it; Ann discards nothing and buys.
  ASSERT_TRUE(t.place("B4"));
  EXPECT_EQ(t.at("B4"), 7);
  endTurnNow();
  // Turns 4 and 5: Imperial is founded by Ann two squares to the right.
  ASSERT_TRUE(t.place("D2"));
  endTurnNow();
  t.hooks.companyAnswers = {1};
  ASSERT_TRUE(t.place("D3"));
  EXPECT_EQ(t.s.players[1].shares[1], 10);
  endTurnNow();
  // Turn 6 (Bob): C3 joins Imperial (dearer) and merges Weemoco into it.
  const double bonus = (7.5 + 85.0 / 27.0) * 0.225 * 75 + 250;  // Weemoco of 3
  const double bobCash = t.s.players[2].cash;
  t.hooks.shareOptionAnswers = {ShareOption::Trade};
  ASSERT_TRUE(t.place("C3"));
  ASSERT_EQ(t.hooks.mergers.size(), 1u);
  EXPECT_EQ(t.hooks.mergers[0].defunct, "Weem Oil Refining");
  EXPECT_EQ(t.s.players[2].shares[7], 0);
  EXPECT_EQ(t.s.players[2].shares[1], 15);                  // 30 traded into 15
  EXPECT_NEAR(t.s.players[2].cash - bobCash, bonus, 1e-9);  // sole holder
  EXPECT_EQ(companySizes(t.s)[1], 6);
  endTurnNow();
  // Ann discards; Bob is paid dividends on 15 Imperial shares as his turn begins.
  t.hooks.chitAnswers = {2};
  ASSERT_TRUE(discardChit(t.game));
  const double bobBefore = t.s.players[2].cash;
  endTurnNow();
  EXPECT_DOUBLE_EQ(t.s.players[2].cash - bobBefore, 15 * t.s.companies[1].dividend);
  // The pool runs dry: both discard until the game ends, ranked by wealth.
  t.s.pool.poolCount = 0;
  for (int turn = 0; turn < 20 && !t.s.noGame; ++turn) {
    for (int i = 1; i <= t.s.options.chitsPerHand; ++i) {
      if (t.s.current().hand[i].inHand) {
        t.hooks.chitAnswers = {i};
        ASSERT_TRUE(discardChit(t.game));
        break;
      }
    }
    endTurnNow();
  }
  ASSERT_TRUE(t.s.noGame);
  ASSERT_EQ(t.hooks.gameOvers.size(), 1u);
  const auto& result = t.hooks.gameOvers[0];
  const bool annAhead = wealth(t.s, 1) > wealth(t.s, 2);
  EXPECT_EQ(result[0].rank, annAhead ? 1 : 2);
  EXPECT_EQ(result[1].rank, annAhead ? 2 : 1);
  EXPECT_TRUE(t.hooks.unanswered.empty());
}

}  // namespace
}  // namespace ardovance
