#include "engine/undo.h"

#include <gtest/gtest.h>

#include "engine/trading.h"
#include "engine/turns.h"
#include "savegame/saved_game.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

// Each step taken back restores the saved file exactly as it was before the
// step, and each step done again the file as it was after it.
void expectUndoRestores(Table& t, const std::vector<std::string>& texts) {
  for (std::size_t i = texts.size() - 1; i-- > 0;) {
    ASSERT_TRUE(canUndo(t.game)) << "step " << i;
    ASSERT_TRUE(requestUndo(t.game));
    EXPECT_EQ(savedGameText(t.s), texts[i]) << "undo to step " << i;
  }
  EXPECT_FALSE(canUndo(t.game));
  for (std::size_t i = 1; i < texts.size(); ++i) {
    ASSERT_TRUE(canRedo(t.game));
    ASSERT_TRUE(requestRedo(t.game));
    EXPECT_EQ(savedGameText(t.s), texts[i]) << "redo to step " << i;
  }
  EXPECT_FALSE(canRedo(t.game));
}

TEST(Undo, FoundingPlacementTradesAndSellAllAreTakenBackExactly) {
  Table t;
  t.board({"U"});
  t.give("B1");
  std::vector<std::string> texts{savedGameText(t.s)};
  t.hooks.companyAnswers = {4};
  ASSERT_TRUE(requestPlaceChit(t.game, 1));
  ASSERT_EQ(t.at("B1"), 4);
  texts.push_back(savedGameText(t.s));
  t.hooks.tradeAnswers = {{4, 7}, {4, -3}};
  ASSERT_TRUE(tradeShares(t.game, 'A', 27));
  texts.push_back(savedGameText(t.s));
  ASSERT_TRUE(tradeShares(t.game, 'A', 27));
  texts.push_back(savedGameText(t.s));
  ASSERT_TRUE(sellAllShares(t.game));
  texts.push_back(savedGameText(t.s));
  ASSERT_EQ(t.s.current().shares[4], 0);
  expectUndoRestores(t, texts);
}

// A step made while a chit was being dragged: taken back and done again
// once the drag has ended, no drag image comes back with it.
TEST(Undo, ADragUnderwayIsNotPartOfTheStep) {
  Table t;
  t.give("E5", 2);
  t.s.dragImageShown = true;
  t.hooks.chitAnswers = {2};
  ASSERT_TRUE(discardChit(t.game));
  t.s.dragImageShown = false;
  const std::string discarded = savedGameText(t.s);
  ASSERT_TRUE(requestUndo(t.game));
  EXPECT_FALSE(t.s.dragImageShown);
  ASSERT_TRUE(requestRedo(t.game));
  EXPECT_FALSE(t.s.dragImageShown);
  EXPECT_EQ(savedGameText(t.s), discarded);
}

// What the player chose about the view, and the options, between a step and
// its undo stay as chosen, while the game itself goes back and forth.
TEST(Undo, ViewAndOptionsStayAsChosen) {
  const struct {
    const char* name;
    bool& (*flag)(GameState&);
  } cases[] = {
      {"show discarded pieces", [](GameState& s) -> bool& { return s.showDiscards; }},
      {"hide chits after placement",
       [](GameState& s) -> bool& { return s.options.hideChitsOnPlay; }},
      {"the hand hidden", [](GameState& s) -> bool& { return s.chitsHidden; }},
      {"a drag image", [](GameState& s) -> bool& { return s.dragImageShown; }},
      {"the company panel behind", [](GameState& s) -> bool& { return s.companyPanelDirty; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.s.chitsHidden = false;
    t.give("E5", 2);
    GameState before = t.s;
    t.hooks.chitAnswers = {2};
    ASSERT_TRUE(discardChit(t.game));
    GameState after = t.s;
    const bool chosen = !c.flag(t.s);
    c.flag(t.s) = chosen;
    c.flag(before) = chosen;
    c.flag(after) = chosen;
    ASSERT_TRUE(requestUndo(t.game));
    EXPECT_EQ(c.flag(t.s), chosen);
    EXPECT_EQ(savedGameText(t.s), savedGameText(before));
    ASSERT_TRUE(requestRedo(t.game));
    EXPECT_EQ(c.flag(t.s), chosen);
    EXPECT_EQ(savedGameText(t.s), savedGameText(after));
  }
}

// A hand that the placement hid stays hidden when the placement is taken
// back: hiding it was the view's, not the game's.
TEST(Undo, AHandHiddenByThePlacementStaysHidden) {
  Table t;
  t.s.options.hideChitsOnPlay = true;
  t.s.chitsHidden = false;
  t.give("E5");
  ASSERT_TRUE(requestPlaceChit(t.game, 1));
  ASSERT_TRUE(t.s.chitsHidden);
  ASSERT_TRUE(requestUndo(t.game));
  EXPECT_FALSE(t.s.placedThisTurn);
  EXPECT_TRUE(t.s.current().hand[1].inHand);
  EXPECT_TRUE(t.s.chitsHidden);
  EXPECT_TRUE(t.s.options.hideChitsOnPlay);
}

TEST(Undo, MergerAnsweredByTheMoverAndADiscard) {
  {
    SCOPED_TRACE("merger");
    Table t;
    t.board({"66.11"});
    t.s.players[1].shares[6] = 7;
    t.give("C1");
    const std::string before = savedGameText(t.s);
    t.hooks.shareOptionAnswers = {ShareOption::Trade};
    ASSERT_TRUE(requestPlaceChit(t.game, 1));
    ASSERT_EQ(t.s.players[1].shares[1], 3);
    expectUndoRestores(t, {before, savedGameText(t.s)});
    // Taken back, the placement can be made again with another answer.
    ASSERT_TRUE(requestUndo(t.game));
    t.hooks.shareOptionAnswers = {ShareOption::Keep};
    ASSERT_TRUE(requestPlaceChit(t.game, 1));
    EXPECT_EQ(t.s.players[1].shares[6], 7);
    EXPECT_FALSE(canRedo(t.game));  // a new step forgets what was taken back
  }
  {
    SCOPED_TRACE("discard");
    Table t;
    t.give("E5", 2);
    const std::string before = savedGameText(t.s);
    t.hooks.chitAnswers = {2};
    ASSERT_TRUE(discardChit(t.game));
    expectUndoRestores(t, {before, savedGameText(t.s)});
  }
}

TEST(Undo, NeverPastAnotherPersonsAnswerNorAcrossTurns) {
  Table t;
  t.board({"66.11"});
  t.s.players[2].shares[6] = 4;  // player 2 is asked at player 1's merger
  t.hooks.shareOptionAnswers = {ShareOption::Sell};
  ASSERT_TRUE(t.place("C1"));
  EXPECT_FALSE(canUndo(t.game));
  EXPECT_FALSE(requestUndo(t.game));
  EXPECT_EQ(t.hooks.lastMessage()->caption, "Undo");
  // A trade after it is taken back to the game just after the merger.
  const std::string merged = savedGameText(t.s);
  t.hooks.tradeAnswers = {{1, 5}};
  ASSERT_TRUE(tradeShares(t.game, 'A', 27));
  ASSERT_TRUE(requestUndo(t.game));
  EXPECT_EQ(savedGameText(t.s), merged);
  EXPECT_FALSE(canUndo(t.game));

  ASSERT_TRUE(requestRedo(t.game));
  ASSERT_TRUE(endTurn(t.game));  // the next hand is drawn
  EXPECT_FALSE(canUndo(t.game));
  EXPECT_FALSE(canRedo(t.game));
}

TEST(Undo, RefusedWithNoGameAndOnAComputersTurn) {
  Table t;
  t.s.players[1].isComputer = true;
  t.s.players[1].kind = PlayerKind::Smart;
  EXPECT_FALSE(requestUndo(t.game));
  EXPECT_EQ(t.hooks.lastMessage()->text, "Computer is Thinking!");
  t.s.noGame = true;
  EXPECT_FALSE(requestRedo(t.game));
  EXPECT_EQ(t.hooks.lastMessage()->caption, "Not in a Game");
}

}  // namespace
}  // namespace ardovance
