/*
 * Follows a turn from its commands to the end of the game: which commands each phase refuses, what
 * endTurn does for the next player, when an empty pool or a finished board stops play, and how a
 * player switches between human and computer. Most tests set the state directly, queue the dialog
 * answers in the hooks, call the engine and then read back state, messages and posted events. A
 * turn normally ends only after a placement or discard, so tests that skip the move set
 * placedThisTurn themselves.
 */
#include "engine/turns.h"

#include <gtest/gtest.h>

#include "engine/trading.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

// Phases and what each game command meets in it.
enum class Phase { NoGame, Computer, Placing, Trading };

// Puts a fresh table into the given phase by setting flags alone. Placing needs no change, because
// that is how a new table starts.
void enter(Table& t, Phase phase) {
  switch (phase) {
    case Phase::NoGame:
      t.s.noGame = true;
      break;
    case Phase::Computer:
      t.s.current().isComputer = true;
      t.s.computerThinking = true;
      break;
    case Phase::Placing:
      break;
    case Phase::Trading:
      t.s.placedThisTurn = true;
      break;
  }
}

struct CommandCase {
  const char* command;
  Phase phase;
  const char* refusal;  // nullptr: allowed
};

// Carries out a command by name with whatever it needs to succeed, so that a refusal can come only
// from the phase. An unknown name returns false.
bool run(Table& t, const std::string& command) {
  if (command == "place") return t.place("L12");
  if (command == "discard") {
    t.hooks.chitAnswers = {2};
    return discardChit(t.game);
  }
  if (command == "trade") {
    // Without an open company the trade would be refused in the Trading phase as well. The phases
    // that refuse still show their own message, since they are checked before the dialog opens.
    t.board({"11"});
    t.hooks.tradeAnswers = {{1, 1}};
    return tradeShares(t.game, 'A', 27);
  }
  if (command == "sellall") return sellAllShares(t.game);
  if (command == "end") return endTurn(t.game);
  return false;
}

TEST(Turns, EachCommandMeetsItsRefusalInEachPhase) {
  const char* noGame = "Select 'Game...New' to begin a new game";
  const char* thinking = "Computer is Thinking!";
  const CommandCase cases[] = {
      {"place", Phase::NoGame, noGame},
      {"place", Phase::Computer, thinking},
      {"place", Phase::Placing, nullptr},
      {"place", Phase::Trading, "You have already placed a piece!"},
      {"discard", Phase::NoGame, noGame},
      {"discard", Phase::Computer, thinking},
      {"discard", Phase::Placing, nullptr},
      {"discard", Phase::Trading, "You cannot discard a piece"},
      {"trade", Phase::NoGame, noGame},
      {"trade", Phase::Computer, thinking},
      {"trade", Phase::Placing, "You Must Place Before Purchasing"},
      {"trade", Phase::Trading, nullptr},
      {"sellall", Phase::NoGame, noGame},
      {"sellall", Phase::Computer, thinking},
      {"sellall", Phase::Placing, "You Must Place Before Purchasing"},
      {"sellall", Phase::Trading, nullptr},
      {"end", Phase::NoGame, noGame},
      {"end", Phase::Computer, thinking},
      {"end", Phase::Placing, "You must place or discard a piece"},
      {"end", Phase::Trading, nullptr},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " in phase " + std::to_string(int(c.phase)));
    Table t;
    enter(t, c.phase);
    const int player = t.s.currentPlayer;
    // A copy, not a reference, so that cash and shares can be compared after the command has run.
    const Player before = t.s.current();
    const bool acted = run(t, c.command);
    if (c.refusal) {
      EXPECT_FALSE(acted);
      // Must stop here on failure, as the next lines dereference the message.
      ASSERT_NE(t.hooks.lastMessage(), nullptr);
      EXPECT_EQ(t.hooks.lastMessage()->text, c.refusal);
      EXPECT_EQ(t.hooks.lastMessage()->icon, MessageIcon::Warning);
      EXPECT_EQ(t.s.currentPlayer, player);
      EXPECT_EQ(t.s.players[player].cash, before.cash);
      EXPECT_EQ(t.s.players[player].shares, before.shares);
    } else {
      EXPECT_TRUE(acted);
    }
  }
}

TEST(Turns, EndOfTurnUnblocksPaysDividendsToTheNextPlayerAndRefills) {
  Table t;
  t.board({"11"});
  t.s.players[2].shares[1] = 10;
  t.s.players[1].shares[1] = 10;
  // A held-back chit, unlike the used-up one of player 2 below, is still owned: it goes back into
  // the hand without a draw.
  t.s.current().hand[3].blocked = true;
  t.s.current().hand[3].inHand = false;
  t.s.players[2].hand[4].inHand = false;  // used up last turn
  t.s.placedThisTurn = true;
  const double cash1 = t.s.players[1].cash;
  const double cash2 = t.s.players[2].cash;
  const std::int32_t pool = t.s.pool.poolCount;
  ASSERT_TRUE(endTurn(t.game));
  EXPECT_EQ(t.s.currentPlayer, 2);
  EXPECT_TRUE(t.s.players[1].hand[3].inHand);
  EXPECT_FALSE(t.s.players[1].hand[3].blocked);
  EXPECT_EQ(t.s.players[1].cash, cash1);
  // Company 1 has two squares and pays 1.875 a share, so 10 shares bring 18.75. Player 1 holds as
  // many but is paid nothing, because dividends go to the player whose turn begins.
  EXPECT_DOUBLE_EQ(t.s.players[2].cash, cash2 + 10 * 1.875);
  EXPECT_TRUE(t.s.players[2].hand[4].inHand);
  // Just one chit is drawn, for player 2's empty slot; unblocking player 1's chit costs the pool
  // nothing.
  EXPECT_EQ(t.s.pool.poolCount, pool - 1);
  EXPECT_EQ(t.s.turnsPlayed, 1);
  EXPECT_FALSE(t.s.placedThisTurn);
  EXPECT_FALSE(t.s.chitsHidden);
}

// Each turn the mover discards its first chit and ends the turn, until the
// game ends; returns at which end of turn that found the pool empty it ended.
int endsOfTurnWithEmptyPool(Table& t) {
  t.s.pool.poolCount = 1;
  int emptyEnds = 0;
  // The bound of 100 keeps a game that fails to end from looping forever.
  for (int turn = 0; turn < 100 && !t.s.noGame; ++turn) {
    int slot = 0;
    // Counting down leaves the lowest slot in hand as the last one assigned; 0 means the hand is
    // empty, and the turn then ends without a discard.
    for (int i = t.s.options.chitsPerHand; i >= 1; --i) {
      if (t.s.current().hand[i].inHand) slot = i;
    }
    if (slot != 0) {
      t.hooks.chitAnswers = {slot};
      EXPECT_TRUE(discardChit(t.game));
    }
    EXPECT_TRUE(endTurn(t.game));
    // Counted after endTurn, so an end whose own refill takes the last chit is included.
    if (t.s.pool.poolCount == 0) ++emptyEnds;
  }
  return emptyEnds;
}

TEST(Turns, NoDividendsWhenTheyAreSwitchedOff) {
  Table t;
  t.board({"11"});
  t.s.options.payDividends = false;
  // These shares would earn 18.75 if dividends were on.
  t.s.players[2].shares[1] = 10;
  t.s.placedThisTurn = true;
  const double cash = t.s.players[2].cash;
  ASSERT_TRUE(endTurn(t.game));
  EXPECT_EQ(t.s.currentPlayer, 2);
  EXPECT_DOUBLE_EQ(t.s.players[2].cash, cash);
}

TEST(Turns, PoolEmptyEndsTheGameAfterHalfAHandPerPlayer) {
  struct Case {
    int players;
    int chits;
    int expected;
  };
  // Half of players times chits, rounded down: 2 * 5 gives 5, 3 * 5 gives 7 and 6 * 1 gives 3. A
  // single player with one chit gets 1, not 0.
  for (const Case& c : {Case{2, 5, 5}, Case{3, 5, 7}, Case{1, 1, 1}, Case{6, 1, 3}}) {
    SCOPED_TRACE(std::to_string(c.players) + " players, " + std::to_string(c.chits) + " chits");
    Table t(c.players, 15, 12, c.chits);
    EXPECT_EQ(endsOfTurnWithEmptyPool(t), c.expected);
    EXPECT_TRUE(t.s.noGame);
    EXPECT_EQ(t.hooks.gameOvers.size(), 1u);
  }
}

// Half a hand rounds down to nothing here, which must not end the game while chits remain. With
// one player the turn comes straight back to player 1.
TEST(Turns, OnePlayerOneChitDoesNotEndWhileThePoolLasts) {
  Table t(1, 15, 12, 1);
  t.hooks.chitAnswers = {1};
  ASSERT_TRUE(discardChit(t.game));
  ASSERT_TRUE(endTurn(t.game));
  EXPECT_FALSE(t.s.noGame);
  EXPECT_EQ(t.s.currentPlayer, 1);
}

TEST(Turns, AHandWithNothingToPlayOrDiscardMayEndItsTurn) {
  Table t(6, 12, 12, 1);
  t.s.pool.poolCount = 0;
  // The only chit is gone and the empty pool cannot replace it, so demanding a move would leave
  // the game stuck.
  t.s.current().hand[1].inHand = false;
  ASSERT_TRUE(endTurn(t.game));
  EXPECT_EQ(t.s.currentPlayer, 2);
  // With a chit still to play the refusal stands.
  EXPECT_FALSE(endTurn(t.game));
  EXPECT_EQ(t.hooks.lastMessage()->caption, "Can't End Turn");
}

TEST(Turns, BoardFinishedNeedsOneCompanyEnoughTurnsAndNowhereToFound) {
  Table t(2, 12, 12);
  std::vector<std::string> full(12, std::string(12, '1'));
  full[0][0] = '.';  // beside the company: cannot start one
  t.board(full);
  // On this 12 by 12 board 36 turns are still too few and 37 are enough, even though nothing else
  // changes.
  t.s.turnsPlayed = 36;
  EXPECT_FALSE(boardFinished(t.s));
  t.s.turnsPlayed = 37;
  EXPECT_TRUE(boardFinished(t.s));

  // An empty pair away from the company could still start one...
  std::vector<std::string> pair = full;
  // Clears a gap three columns wide and two rows deep. A1 and B1 in it touch no company square, so
  // two chits there could found a company.
  pair[0] = "..." + std::string(9, '1');
  pair[1] = "..." + std::string(9, '1');
  t.board(pair);
  EXPECT_FALSE(boardFinished(t.s));
  // ...unless their chits were discarded.
  for (int c = 0; c < 3; ++c) {
    // Marks all six squares of the gap, since any pair left playable might still found.
    for (int r = 0; r < 2; ++r) t.s.pool.squareStatus[c][r] = squareDiscarded;
  }
  EXPECT_TRUE(boardFinished(t.s));
  EXPECT_EQ(t.at("A1"), emptySquare);  // trial marks are taken back
  // The trial must also leave drawing switched on again, or later board changes would not be
  // shown.
  EXPECT_FALSE(t.s.drawingSuspended);

  // An unincorporated chit beside an empty live square can found.
  std::vector<std::string> lone = full;
  lone[5][5] = 'U';
  lone[5][6] = '.';
  // Fills the corner that was open in the full board, leaving a single empty square, the one
  // beside the unincorporated chit.
  lone[0][0] = '1';
  t.board(lone);
  t.s.board[5][5].company = unincorporated;
  EXPECT_TRUE(boardFinished(t.s));  // F7 touches company 1 on every side
}

TEST(Turns, FinishedBoardEndsTheGameWithTiedRanks) {
  Table t(3, 12, 12);
  std::vector<std::string> full(12, std::string(12, '1'));
  full[0][0] = '.';
  t.board(full);
  t.s.turnsPlayed = 37;
  t.s.players[1].cash = 1000;
  t.s.players[2].cash = 1000;
  // Equal wealth shares a rank and the next rank is skipped: two players at 1000 are both first,
  // and 999.50 comes third.
  t.s.players[3].cash = 999.5;
  t.s.placedThisTurn = true;
  ASSERT_TRUE(endTurn(t.game));
  EXPECT_TRUE(t.s.noGame);
  ASSERT_EQ(t.hooks.gameOvers.size(), 1u);
  const auto& lines = t.hooks.gameOvers[0];
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rank, 1);
  EXPECT_EQ(lines[1].rank, 1);
  EXPECT_EQ(lines[2].rank, 3);
  // Player 2 was paid no dividend: no shares.
  EXPECT_EQ(lines[1].wealthText, "1000.00");
  // Padded to the width of the longest amount, so that the figures line up.
  EXPECT_EQ(lines[2].wealthText, " 999.50");
  // Nothing may be posted once the game is over, or a computer turn could start in a finished
  // game.
  EXPECT_TRUE(t.hooks.posted.empty());
}

TEST(Turns, DiscardMarksTheSquareDeadButNotForABlank) {
  Table t;
  t.give("C3", 2);
  t.hooks.chitAnswers = {2};
  ASSERT_TRUE(discardChit(t.game));
  // Status is indexed by column and row from zero, so C3 is [2][2].
  EXPECT_EQ(t.s.pool.squareStatus[2][2], squareDiscarded);
  EXPECT_FALSE(t.s.current().hand[2].inHand);
  EXPECT_TRUE(t.s.placedThisTurn);

  Table b;
  b.s.options.blanksOn = true;
  b.s.current().hand[1].number = blankNumber;
  b.hooks.chitAnswers = {1};
  ASSERT_TRUE(discardChit(b.game));
  EXPECT_EQ(b.s.pool.squareStatus[0][0], squareOpen);
  // Cancel changes nothing.
  Table c;
  // An answer of 0 stands for cancel: the call returns false and the player still has a move to
  // make.
  c.hooks.chitAnswers = {0};
  EXPECT_FALSE(discardChit(c.game));
  EXPECT_FALSE(c.s.placedThisTurn);
}

TEST(Turns, ChangeToComputerAndBackToHuman) {
  Table t;
  t.s.options.blanksOn = true;
  EXPECT_FALSE(changeToComputer(t.game));
  EXPECT_EQ(t.hooks.lastMessage()->text, "Cannot change to computer when blanks\rare enabled.");
  EXPECT_EQ(t.hooks.lastMessage()->icon, MessageIcon::Error);
  t.s.options.blanksOn = false;
  ASSERT_TRUE(changeToComputer(t.game));
  EXPECT_TRUE(t.s.players[1].isComputer);
  EXPECT_EQ(t.s.players[1].kind, PlayerKind::Smart);
  // The player changed is the one to move, so the computer's turn has to be started by a posted
  // message.
  EXPECT_EQ(t.hooks.posted.back().message, PostedMessage::ComputerTurn);

  t.hooks.yesNoAnswers = {true};
  ASSERT_TRUE(requestChangeToHuman(t.game));
  EXPECT_EQ(t.hooks.lastMessage()->caption, "Change to Human Player");
  // Agreeing only records the request. It is applied when the turn next comes round to player 1,
  // which with two players takes two calls of endTurn.
  EXPECT_EQ(t.s.pendingHumanPlayer, 1);
  t.s.placedThisTurn = true;  // the computer has moved
  ASSERT_TRUE(endTurn(t.game));
  EXPECT_TRUE(t.s.players[1].isComputer);  // not yet: player 2 moves now
  t.s.placedThisTurn = true;
  ASSERT_TRUE(endTurn(t.game));
  EXPECT_FALSE(t.s.players[1].isComputer);
  EXPECT_EQ(t.s.players[1].kind, PlayerKind::Human);
  EXPECT_FALSE(t.s.humanChangePending);
}

// A change of kind is a change of the player's roster line too, so the next
// game with the same options keeps it, also when a None line comes first.
TEST(Turns, ChangeOfKindIsKeptByTheNextGame) {
  Table t(3);
  t.s.roster[2].kind = PlayerKind::None;
  newGame(t.game);  // players 1 and 2, from lines 1 and 3
  ASSERT_EQ(t.s.playerCount, 2);
  t.s.placedThisTurn = true;
  ASSERT_TRUE(endTurn(t.game));
  ASSERT_TRUE(changeToComputer(t.game));
  EXPECT_EQ(t.s.roster[3].kind, PlayerKind::Smart);
  EXPECT_EQ(t.s.roster[2].kind, PlayerKind::None);
  newGame(t.game);
  EXPECT_TRUE(t.s.players[2].isComputer);
  EXPECT_EQ(t.s.players[2].kind, PlayerKind::Smart);
  EXPECT_FALSE(t.s.players[1].isComputer);

  // And back: the change to human applies when the turn next reaches it.
  t.s.placedThisTurn = true;
  ASSERT_TRUE(endTurn(t.game));  // player 2, a computer, is to move
  t.hooks.yesNoAnswers = {true};
  ASSERT_TRUE(requestChangeToHuman(t.game));
  t.s.placedThisTurn = true;
  // Stands in for the computer's own move: a chit placed and the thinking over, so that the turn
  // can end.
  t.s.computerThinking = false;
  ASSERT_TRUE(endTurn(t.game));
  t.s.placedThisTurn = true;
  ASSERT_TRUE(endTurn(t.game));
  EXPECT_FALSE(t.s.players[2].isComputer);
  EXPECT_EQ(t.s.roster[3].kind, PlayerKind::Human);
  // Rebuilds the players from the roster, which shows that the change back was stored there and
  // not just in the running game.
  newGame(t.game);
  EXPECT_FALSE(t.s.players[2].isComputer);
}

TEST(Turns, PendingChangeToHumanDoesNotOutliveItsGame) {
  Table t;
  t.s.humanChangePending = true;
  t.s.pendingHumanPlayer = 2;
  // A request left over from the old game would otherwise turn player 2 of the new one into a
  // human.
  newGame(t.game);
  EXPECT_FALSE(t.s.humanChangePending);
}

TEST(Turns, CloseQuery) {
  Table t;
  // No keeps the game and the window; Yes lets the caller close.
  t.hooks.yesNoAnswers = {false, true};
  EXPECT_FALSE(requestEndGame(t.game));
  EXPECT_EQ(t.hooks.lastMessage()->caption, "Game in Progress");
  EXPECT_EQ(t.hooks.lastMessage()->icon, MessageIcon::None);
  EXPECT_TRUE(requestEndGame(t.game));

  // On a computer's turn Yes ends the game but still returns false. Only the next call, finding no
  // game, returns true without asking.
  t.s.current().isComputer = true;
  t.hooks.yesNoAnswers = {true};
  EXPECT_FALSE(requestEndGame(t.game));  // the window stays open
  EXPECT_EQ(t.hooks.lastMessage()->text, "Do you wish to end the game?");
  EXPECT_EQ(t.hooks.lastMessage()->icon, MessageIcon::None);
  EXPECT_EQ(t.hooks.beeps, 3);  // before each question
  EXPECT_TRUE(t.s.noGame);
  EXPECT_TRUE(requestEndGame(t.game));  // no game: closes at once
}

// The do-nothing hooks answer an OK box with its only answer, and a Yes/No
// question with No.
TEST(Turns, NullHooksAnswerOkBoxesTrue) {
  NullHooks hooks;
  EXPECT_TRUE(hooks.messageBox("text", "caption", MessageIcon::Warning, MessageButtons::Ok));
  EXPECT_FALSE(hooks.messageBox("text", "caption", MessageIcon::None, MessageButtons::YesNo));
}

}  // namespace
}  // namespace ardovance
