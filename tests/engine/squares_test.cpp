#include "engine/squares.h"

#include <gtest/gtest.h>

#include "engine/prices.h"
#include "engine/random.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

// Every report names a chit by its square, and a blank as a blank.
TEST(Squares, ChitNamesAreTheirSquaresOrBlank) {
  struct Case {
    Chit chit;
    const char* name;
  };
  const Case cases[] = {
      {{.letter = 'A', .number = 1}, "A1"},
      {{.letter = 'C', .number = 7, .inHand = true}, "C7"},
      {{.letter = 'Z', .number = 26, .blocked = true}, "Z26"},
      {{.letter = blankLetter, .number = blankNumber, .inHand = true}, "blank"},
  };
  for (const Case& c : cases) EXPECT_EQ(chitName(c.chit), c.name);
  EXPECT_EQ(squareName(2, 6), "C7");
}

TEST(Squares, AdjoiningCompanyPrefersTheDearestAndOnTiesTheFirstLooked) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int expected;
  };
  // The square under test is always B2 (column 1, row 1).
  const Case cases[] = {
      {"nothing near", {"...", "...", "..."}, unincorporated},
      {"only unincorporated", {".U.", "U..", "..."}, unincorporated},
      {"dearer wins", {"...", "6.1", ".1."}, 1},
      {"equal prices keep left over above", {"33.", "4..", "4.."}, 4},
      {"equal prices keep above over right", {".33", "..4", "..4"}, 3},
      {"equal prices keep below over right", {"...", "..4", "334"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.board(c.rows);
    EXPECT_EQ(adjoiningCompany(t.game, 1, 1, false), c.expected);
  }
}

// The choice made plainly: the squares on the board, left, above, the
// square, below, right, the first of the dearest kept.
int plainAdjoiningCompany(const GameState& s, int column, int row) {
  const Offset order[] = {leftStep, upStep, {0, 0}, downStep, rightStep};
  int result = unincorporated;
  double best = 0.0;
  for (const Offset o : order) {
    const int c = column + o.dc;
    const int r = row + o.dr;
    if (!s.onBoard(c, r) || !isCompany(s.code(c, r))) continue;
    if (s.companies[s.code(c, r)].price > best) {
      best = s.companies[s.code(c, r)].price;
      result = s.code(c, r);
    }
  }
  return result;
}

// Every square of random boards of every size, its edges and corners among
// them, crowded or sparse, companies of equal and of different prices.
TEST(Squares, AdjoiningCompanyOnEverySquareOfRandomBoards) {
  Random pick(3103);
  for (int b = 0; b < 300; ++b) {
    Table t;
    GameState& s = t.s;
    s.options.columnCount = minColumns + pick.below(maxColumns - minColumns + 1);
    s.options.rowCount = minRows + pick.below(maxRows - minRows + 1);
    const int fill = 1 + pick.below(100);
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) {
        s.board[c][r].company =
            static_cast<std::uint8_t>(pick.below(100) < fill ? pick.below(unincorporated + 1) : 0);
      }
    }
    recomputePrices(s);
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) {
        ASSERT_EQ(adjoiningCompanyOf(s, c, r), plainAdjoiningCompany(s, c, r))
            << "board " << b << ", " << squareName(c, r);
      }
    }
  }
}

TEST(Squares, AbsorbingTakesOnlyTheFourUnincorporatedNeighbours) {
  Table t;
  t.board({".U..", "U.11", ".U..", ".U.."});
  EXPECT_EQ(adjoiningCompany(t.game, 1, 1, true), 1);
  EXPECT_EQ(t.at("B1"), 1);
  EXPECT_EQ(t.at("A2"), 1);
  EXPECT_EQ(t.at("B3"), 1);
  EXPECT_EQ(t.at("B4"), unincorporated);  // two squares away
  EXPECT_TRUE(t.s.companyPanelDirty);
  EXPECT_EQ(adjoiningCompany(t.game, 3, 3, false), unincorporated);
  EXPECT_FALSE(t.s.companyPanelDirty);
}

TEST(Squares, ClassificationOfFoundingMergingAndBlocking) {
  Table t;
  t.board({"U.....", "......", "11.22.", "......"});
  EXPECT_TRUE(canFound(t.s, 1, 0));  // B1 beside the unincorporated A1
  EXPECT_FALSE(canFound(t.s, 4, 0));
  t.s.board[2][2].company = 1;  // C3 joined company 1 and touches 2
  EXPECT_TRUE(mergerPossible(t.s, 2, 2));
  EXPECT_FALSE(mergerPossible(t.s, 5, 0));
  t.s.board[2][2].company = emptySquare;

  // With all eight companies open, a chit that would found a ninth is held
  // back for the turn; one beside a company is not.
  t.board(
      {"U.....", "......", "11.22.", "......", "33.44.", "......", "55.66.", "......", "77.88."});
  t.give("B1", 1);
  t.give("C3", 2);
  t.give("F6", 3);
  blockChits(t.game, t.s.currentPlayer);
  const Hand& hand = t.s.current().hand;
  EXPECT_TRUE(hand[1].blocked);
  EXPECT_FALSE(hand[1].inHand);
  EXPECT_FALSE(hand[2].blocked);
  EXPECT_FALSE(hand[3].blocked);
}

TEST(Squares, PlayedSquareRefillsAnotherPlayersCopyAtOnce) {
  Table t;
  Chit placed = testing::chitAt("D4");
  t.s.players[1].hand[2] = placed;
  t.s.players[2].hand[3] = placed;  // only possible after a blank took D4
  const std::int32_t pool = t.s.pool.poolCount;
  markSquarePlayed(t.game, placed);
  EXPECT_FALSE(t.s.players[1].hand[2].inHand);  // the mover's copy is used up
  EXPECT_TRUE(t.s.players[2].hand[3].inHand);   // the other copy is redrawn
  EXPECT_FALSE(t.s.players[2].hand[3].letter == 'D' && t.s.players[2].hand[3].number == 4);
  EXPECT_EQ(t.s.pool.poolCount, pool - 1);
  EXPECT_EQ(t.s.pool.squareStatus[3][3], squarePlayed);
  EXPECT_FALSE(t.s.pool.undrawn[3][3]);
}

TEST(Squares, BlankOnTheSquareOfAHeldBackChitUsesItUp) {
  Table t;
  t.s.players[1].hand[2] = testing::chitAt("D4");
  t.s.players[1].hand[2].inHand = false;
  t.s.players[1].hand[2].blocked = true;
  Chit blank = testing::chitAt("D4");  // the blank, given the square D4
  markSquarePlayed(t.game, blank);
  EXPECT_FALSE(t.s.players[1].hand[2].blocked);
  EXPECT_FALSE(t.s.players[1].hand[2].inHand);
}

}  // namespace
}  // namespace ardovance
