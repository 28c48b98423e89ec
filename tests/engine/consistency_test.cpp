/*
 * Checks the rules that a sound game state keeps, by building a small state, breaking it and
 * comparing the text of the fault that checkConsistency returns. A sound state gives no value,
 * which the tables write as an empty string. Boards are drawn as rows of characters; in the
 * messages letters name columns and numbers name rows. The blank option decides whether touching
 * groups are a fault, and is either passed as a second argument or taken from the state. In debug
 * builds the check also runs after a placement and an end of turn, where death tests look for its
 * message.
 */
#include "engine/consistency.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/turns.h"
#include "support/scenario.h"
#include "support/table.h"

namespace ardovance {
namespace {

// The least a case needs: two players in slots 1 and 2, with player 1 to move. Slot 0 is no
// player, so a current player of 0 is a fault.
GameState twoPlayers() {
  GameState s;
  s.playerCount = 2;
  s.currentPlayer = 1;
  return s;
}

TEST(Consistency, BoardInvariants) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* strict;      // the fault found without blank pieces; "" when sound
    const char* withBlanks;  // the fault found with blank pieces in play
  };
  const Case cases[] = {
      {"companies apart and a lone chit", {"11.22", ".....", "33..U"}, "", ""},
      {"a company in two groups", {"1.1"}, "company 1 is split", "company 1 is split"},
      {"a company joined round a corner", {"11", ".1", "11"}, "", ""},
      {"two companies side by side", {"12"}, "companies 1 and 2 touch at A1", ""},
      {"two companies one above the other", {".3", ".4"}, "companies 3 and 4 touch at B1", ""},
      {"a company split between two others",
       {"1.", "23", "1."},
       "companies 1 and 2 touch at A1",
       "company 1 is split"},
      {"unincorporated chits side by side",
       {"..", "UU"},
       "unincorporated squares touch at A2 and B2",
       ""},
      {"an unincorporated chit beside a company",
       {"U", "1"},
       "an unincorporated square touches a company at A1 and A2",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s = twoPlayers();
    testing::layBoard(s, c.rows);
    // The same board is checked both ways. With 1 above and below a row of 2 and 3, touching is
    // reported before the split, so the split shows only once blanks make touching legal.
    EXPECT_EQ(checkConsistency(s, false).value_or(""), c.strict);
    EXPECT_EQ(checkConsistency(s, true).value_or(""), c.withBlanks);
  }
}

TEST(Consistency, TouchingSquaresFollowTheBlankOption) {
  GameState s = twoPlayers();
  testing::layBoard(s, {"UU.", "..4", "..5"});
  // One board holds both kinds of contact, U beside U and 4 above 5, and only the option changes
  // between the two checks.
  s.options.blanksOn = true;
  EXPECT_EQ(checkConsistency(s), std::nullopt);
  s.options.blanksOn = false;
  EXPECT_NE(checkConsistency(s), std::nullopt);
}

TEST(Consistency, PricesHoldingsHandsAndCounts) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> spoil;
    const char* fault;
  };
  const Case cases[] = {
      {"a price not from the board", [](GameState& s) { s.companies[1].price = 41; },
       "company 1 has price 41.000000 instead of 40.000000"},
      {"a price left on a closed company", [](GameState& s) { s.companies[5].price = 20; },
       "company 5 has price 20.000000 instead of 0.000000"},
      {"a dividend not from the board", [](GameState& s) { s.companies[1].dividend = 0; },
       "company 1 has dividend 0.000000 instead of 1.875000"},
      {"negative shares", [](GameState& s) { s.players[2].shares[7] = -1; },
       "player 2 holds -1 shares of company 7"},
      {"a chit in hand and blocked",
       [](GameState& s) {
         s.players[1].hand[3].inHand = true;
         s.players[1].hand[3].blocked = true;
       },
       "player 1 slot 3 is both in hand and blocked"},
      {"a blank held with blank pieces off",
       [](GameState& s) {
         s.options.blanksOn = false;
         s.players[1].hand[2] = Chit{.letter = blankLetter, .number = blankNumber, .inHand = true};
       },
       "player 1 slot 2 holds a blank with blanks off"},
      {"a blank held back for a computer",
       [](GameState& s) {
         s.players[2].isComputer = true;
         s.players[2].hand[1] = Chit{.letter = blankLetter, .number = blankNumber, .blocked = true};
       },
       "player 2 slot 1 holds a blank for a computer"},
      {"no current player", [](GameState& s) { s.currentPlayer = 0; }, "current player 0"},
      {"a current player past the last", [](GameState& s) { s.currentPlayer = 3; },
       "current player 3"},
      {"seven players", [](GameState& s) { s.playerCount = 7; }, "player count 7"},
      {"a board too wide", [](GameState& s) { s.options.columnCount = 27; }, "board of 27 by 12"},
      {"no chits per hand", [](GameState& s) { s.options.chitsPerHand = 0; }, "0 chits per hand"},
      {"a square code past 9", [](GameState& s) { s.board[4][4].company = 10; },
       "square code 10 at E5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s = twoPlayers();
    testing::layBoard(s, {"11"});
    // The board must be sound before it is spoiled, or the fault could come from the setup. Two
    // squares of company 1 give the price 40 and dividend 1.875 that the messages expect.
    ASSERT_EQ(checkConsistency(s), std::nullopt);
    c.spoil(s);
    EXPECT_EQ(checkConsistency(s).value_or(""), c.fault);
  }
}

#ifndef NDEBUG
// Debug builds stop the program at the first placement or end of turn that
// leaves the game unsound, naming the broken rule.
TEST(ConsistencyDeathTest, DebugBuildsStopAtAnUnsoundPlacementOrTurn) {
  // The threadsafe style starts the test program afresh for the child process instead of only
  // forking, so the case does not depend on threads already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<void(testing::Table&)> act;
    const char* message;
  };
  const Case cases[] = {
      {"a placement", [](testing::Table& t) { t.place("C3"); },
       "inconsistent game after a placement: player 2 slot 1 holds a blank with blanks off"},
      {"an end of turn",
       [](testing::Table& t) {
         // Marks the chit as placed without placing one: a real placement would run its own check
         // first and stop with the other message.
         t.s.placedThisTurn = true;
         endTurn(t.game);
       },
       "inconsistent game after an end of turn: player 1 slot 1 holds a blank with blanks off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both players hold a blank that blank pieces off never deal.
    const auto play = [&c] {
      testing::Table t;
      t.s.players[2].hand[1] = Chit{.letter = blankLetter, .number = blankNumber, .inHand = true};
      t.s.players[1].hand[1] = t.s.players[2].hand[1];
      c.act(t);
    };
    // The statement runs in a child process, so the stop leaves this loop running; the message is
    // matched as a pattern against what the child wrote to standard error.
    EXPECT_DEATH(play(), c.message);
  }
}
#endif

}  // namespace
}  // namespace ardovance
