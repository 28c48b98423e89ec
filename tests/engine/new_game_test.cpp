/*
 * Checks how a new game is set up: turning the roster into players, dealing hands from the pool,
 * and posting the first move when a computer begins. Options and roster are written into the state
 * first, because newGame reads them. Scripted hooks record messages and posted turns for the tests
 * that look at them, while null hooks serve tests that only deal or draw. Draws use the game's own
 * random generator, so a seed fixes the deal.
 */
#include "engine/new_game.h"

#include <gtest/gtest.h>

#include "scripted/scripted_hooks.h"

namespace ardovance {
namespace {

// Looks only at the columns and rows in use, since the pool's array is larger than the default
// board and what lies beyond must not count.
int squaresTaken(const GameState& s) {
  int taken = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) taken += s.pool.undrawn[c][r] ? 0 : 1;
  }
  return taken;
}

TEST(NewGame, RosterIsCompactedAndKindsStayWithPlayers) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.state.roster[1] = {PlayerKind::None, "Nobody"};
  game.state.roster[2] = {PlayerKind::Human, "Ann"};
  game.state.roster[3] = {PlayerKind::Smart, "Bob"};
  newGame(game);
  const GameState& s = game.state;
  ASSERT_EQ(s.playerCount, 2);
  EXPECT_EQ(s.players[1].name, "Ann");
  EXPECT_FALSE(s.players[1].isComputer);
  EXPECT_EQ(s.players[1].kind, PlayerKind::Human);
  EXPECT_EQ(s.players[2].name, "Bob");
  EXPECT_TRUE(s.players[2].isComputer);
  EXPECT_EQ(s.players[2].kind, PlayerKind::Smart);
  // A computer player switches blanks off, with a message, and redeals.
  EXPECT_FALSE(s.options.blanksOn);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0].text, "Cannot have blanks with computer players.");
  EXPECT_EQ(hooks.messages[0].caption, "Blank Option Cancelled");
  EXPECT_EQ(hooks.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(s.roster[1].kind, PlayerKind::None);  // the roster itself is not compacted
  EXPECT_FALSE(s.noGame);
  EXPECT_FALSE(s.allComputers);
  EXPECT_TRUE(hooks.posted.empty());
}

TEST(NewGame, EmptyRosterGivesOneHumanFromLineOne) {
  ScriptedHooks hooks;
  Game game(hooks);
  for (int line = 1; line <= maxPlayers; ++line) game.state.roster[line].kind = PlayerKind::None;
  newGame(game);
  EXPECT_EQ(game.state.playerCount, 1);
  EXPECT_EQ(game.state.players[1].name, "Player1");
  EXPECT_EQ(game.state.roster[1].kind, PlayerKind::Human);
  EXPECT_TRUE(hooks.messages.empty());
}

TEST(NewGame, ComputerFirstPlayerHidesHandAndPostsItsTurn) {
  ScriptedHooks hooks;
  Game game(hooks);
  game.state.roster[1] = {PlayerKind::Dumb, "Cpu"};
  game.state.roster[2] = {PlayerKind::Smart, "Cpu2"};
  game.state.options.blanksOn = false;
  newGame(game);
  EXPECT_TRUE(game.state.allComputers);
  EXPECT_TRUE(game.state.chitsHidden);
  // One message, though both players are computers: a turn is posted only for the player who is to
  // move.
  ASSERT_EQ(hooks.posted.size(), 1u);
  EXPECT_EQ(hooks.posted[0].message, PostedMessage::ComputerTurn);
}

TEST(NewGame, SixHandsOfFourteenOnSmallestBoardUse84Draws) {
  NullHooks hooks;
  Game game(hooks);
  game.random.seed(7);
  // The values follow the order in which the option fields are declared, so a field added or moved
  // among them changes what this line sets.
  game.state.options = {14, 12, 12, 2500, true, 1500, false, true, false, false};
  for (int line = 1; line <= maxPlayers; ++line) game.state.roster[line].kind = PlayerKind::Human;
  newGame(game);
  EXPECT_EQ(game.state.playerCount, 6);
  // Six hands of 14 are 84 chits out of 12 * 12 = 144. The squares taken equal the draws, so no
  // square was dealt twice and no blank came up.
  EXPECT_EQ(game.state.pool.poolCount, 144 - 84);
  EXPECT_EQ(squaresTaken(game.state), 84);
  for (int p = 1; p <= 6; ++p) {
    for (int i = 1; i <= 14; ++i) {
      const Chit& chit = game.state.players[p].hand[i];
      EXPECT_TRUE(chit.inHand);
      EXPECT_FALSE(chit.blocked);
      EXPECT_GE(chit.column(), 0);
      EXPECT_LT(chit.column(), 12);
      EXPECT_GE(chit.number, 1);
      EXPECT_LE(chit.number, 12);
    }
  }
}

TEST(NewGame, BlankDrawsLowerThePoolWithoutTakingASquare) {
  NullHooks hooks;
  Game game(hooks);
  game.random.seed(11);
  game.state.options.blanksOn = true;
  game.state.options.chitsPerHand = 14;
  fillPool(game.state);
  int blanks = 0;
  int draws = 0;
  // Ends because a blank lowers the count too: 180 draws empty the 15 by 12 pool, though fewer
  // than 180 squares are taken.
  while (game.state.pool.poolCount > 0) {
    Chit chit;
    drawChit(game, chit);
    ++draws;
    blanks += chit.isBlank() ? 1 : 0;
  }
  EXPECT_EQ(draws, 180);
  EXPECT_GT(blanks, 0);
  EXPECT_EQ(squaresTaken(game.state), 180 - blanks);
}

TEST(NewGame, EmptyPoolLeavesHandsAsTheyWere) {
  NullHooks hooks;
  Game game(hooks);
  game.state.pool.poolCount = 0;
  Hand hand{};
  hand[1].letter = 'C';
  hand[1].number = 7;
  // Slot 1 holds a known chit and slot 2 an empty one, so a write to either would show.
  dealHand(game, hand);
  drawChit(game, hand[2]);
  EXPECT_EQ(hand[1].letter, 'C');
  EXPECT_EQ(hand[1].number, 7);
  EXPECT_EQ(hand[2].number, 0);
}

// A pool whose count promises more than its squares hold (a file edited by
// hand) used to send the draw searching for ever.
TEST(NewGame, DrawFromAPoolWithNoSquareLeftGivesNothingAndEmptiesIt) {
  NullHooks hooks;
  Game game(hooks);
  // With blanks off a draw needs a free square, which is what this pool lacks.
  game.state.options.blanksOn = false;
  fillPool(game.state);
  for (auto& column : game.state.pool.undrawn) column.fill(false);
  game.state.pool.undrawn[20][3] = true;  // beyond the 15 columns in use
  game.state.pool.poolCount = 5;
  Hand hand{};
  hand[1].letter = 'C';
  hand[1].number = 7;
  drawChit(game, hand[1]);
  dealHand(game, hand);
  EXPECT_EQ(hand[1].letter, 'C');
  EXPECT_EQ(hand[1].number, 7);
  EXPECT_EQ(hand[2].number, 0);
  EXPECT_EQ(game.state.pool.poolCount, 0);
}

TEST(NewGame, SameSeedDealsTheSameGame) {
  auto deal = [](std::uint64_t seed) {
    NullHooks hooks;
    Game game(hooks);
    game.random.seed(seed);
    for (int line = 1; line <= maxPlayers; ++line) game.state.roster[line].kind = PlayerKind::Human;
    newGame(game);
    std::string dealt;
    for (int p = 1; p <= game.state.playerCount; ++p) {
      for (int i = 1; i <= game.state.options.chitsPerHand; ++i) {
        const Chit& c = game.state.players[p].hand[i];
        // Joins letter and number, so C and 7 add "C7 " to the text, player by player in slot
        // order; two deals match only if the order of the chits does too.
        dealt += c.letter + std::to_string(c.number) + " ";
      }
    }
    return dealt;
  };
  EXPECT_EQ(deal(42), deal(42));
  EXPECT_NE(deal(42), deal(43));
}

TEST(NewGame, OptionsChangeAsksOnlyDuringAGame) {
  ScriptedHooks hooks;
  Game game(hooks);
  // No game is running at first, so the change is accepted without a question; once one is, the
  // scripted no is what comes back.
  EXPECT_TRUE(confirmOptionsChange(game));
  EXPECT_TRUE(hooks.messages.empty());
  game.state.noGame = false;
  hooks.yesNoAnswers = {false};
  EXPECT_FALSE(confirmOptionsChange(game));
  EXPECT_EQ(hooks.messages.back().text, "This will start a new game.  Continue?");
  EXPECT_EQ(hooks.messages.back().caption, "Options");
}

}  // namespace
}  // namespace ardovance
