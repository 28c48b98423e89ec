/*
 * Checks which menu commands are offered for a given state and how money is turned into text. The
 * command table puts its inputs into a fresh game state, passes whether a chit was placed as a
 * separate argument, and compares the whole answer at once. The money table gives moneyText an
 * amount and a minimum width and compares the string.
 */
#include "engine/commands.h"

#include <gtest/gtest.h>

#include "engine/money.h"
#include "support/table.h"

namespace ardovance {
namespace {

using testing::Table;

// The menus' enabled and grayed items in every phase of a turn.
TEST(Commands, AvailableInEachPhase) {
  struct Case {
    const char* name;
    bool noGame;
    bool computer;
    bool placed;
    bool blanks;
    AvailableCommands expected;
  };
  // computerMenu, endTurn, discardChit, buySellShares, placeChit, sellAllShares, changeToComputer
  const Case cases[] = {
      {"no game", true, false, false, false, {}},
      {"no game, a computer was to move", true, true, false, false, {}},
      {"computer to move", false, true, false, false, {.computerMenu = true}},
      {"computer placed", false, true, true, false, {.computerMenu = true}},
      {"human placing",
       false,
       false,
       false,
       false,
       {.discardChit = true, .placeChit = true, .changeToComputer = true}},
      {"human placing, blanks on",
       false,
       false,
       false,
       true,
       {.discardChit = true, .placeChit = true}},
      {"human trading",
       false,
       false,
       true,
       false,
       {.endTurn = true, .buySellShares = true, .sellAllShares = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    t.s.noGame = c.noGame;
    t.s.current().isComputer = c.computer;
    t.s.options.blanksOn = c.blanks;
    // A flag left out of the expected value is false, so a command offered by mistake fails the
    // row just as a missing one does.
    EXPECT_EQ(availableCommands(t.s, c.placed), c.expected);
  }
}

TEST(Money, TwoDecimalsRightAlignedToAMinimumWidth) {
  struct Case {
    double value;
    int width;
    const char* text;
  };
  // The width only pads: 12.5 gains two spaces to reach seven characters, while 123456.79 keeps
  // its nine at a width of five. 0.075 gives 0.07 because the nearest double lies just below it.
  const Case cases[] = {
      {2500.0, cashWidth, "2500.00"}, {12.5, cashWidth, "  12.50"},
      {0.075, priceWidth, " 0.07"},   {40.0, priceWidth, "40.00"},
      {-3.25, cashWidth, "  -3.25"},  {123456.789, priceWidth, "123456.79"},
      {1e300, cashWidth, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string text = moneyText(c.value, c.width);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    } else {
      // Never cut short, however large.
      EXPECT_EQ(text.size(), 301u + 3u);
      EXPECT_EQ(text.substr(text.size() - 3), ".00");
    }
  }
}

}  // namespace
}  // namespace ardovance
