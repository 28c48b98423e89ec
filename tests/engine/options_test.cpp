/*
 * Runs proposed game options through correctOptions and checks both the values handed back and the
 * message boxes shown on the way. Each case pairs the options asked for with the options expected
 * and the captions and texts in the order they must appear. Every case gets its own hooks and
 * game, so recorded messages cannot carry over from one case to the next.
 */
#include "engine/options.h"

#include <gtest/gtest.h>

#include <functional>

#include "scripted/scripted_hooks.h"

namespace ardovance {
namespace {

struct OptionsCase {
  const char* what;
  GameOptions wanted;
  GameOptions expected;
  std::vector<std::pair<std::string, std::string>> messages;  // caption, text
};

// Starts from the default options, so a case spells out just the fields that matter to it.
GameOptions with(std::function<void(GameOptions&)> change) {
  GameOptions o;
  change(o);
  return o;
}

TEST(Options, CorrectionsAndTheirMessagesInDialogOrder) {
  const std::vector<OptionsCase> cases = {
      {"defaults pass untouched", GameOptions{}, GameOptions{}, {}},
      {"both board warnings, then the clamp",
       with([](GameOptions& o) {
         // 30 columns come down to 26 and 8 rows go up to 12. One proposal thus raises both board
         // messages, the too-small one first.
         o.columnCount = 30;
         o.rowCount = 8;
       }),
       with([](GameOptions& o) {
         o.columnCount = 26;
         o.rowCount = 12;
       }),
       {{"Options", "Rows or Columns must be 12 or greater"},
        {"Options", "Rows or Columns too large"}}},
      {"no chits",
       with([](GameOptions& o) { o.chitsPerHand = 0; }),
       with([](GameOptions& o) { o.chitsPerHand = 1; }),
       {{"Too Few Chits", "Minimum Number of Chits is 1."}}},
      {"too many chits after a small board",
       with([](GameOptions& o) {
         // The board message comes before the chit message, although the chit count is set first
         // here.
         o.chitsPerHand = 15;
         o.rowCount = 11;
       }),
       with([](GameOptions& o) {
         o.chitsPerHand = 14;
         o.rowCount = 12;
       }),
       {{"Options", "Rows or Columns must be 12 or greater"},
        {"Too Many Chits", "Maximum Number of Chits is 14."}}},
      {"limit of exactly 500 is accepted",
       with([](GameOptions& o) { o.shareLimit = 500; }),
       with([](GameOptions& o) { o.shareLimit = 500; }),
       {}},
      {"small limit switched on",
       with([](GameOptions& o) { o.shareLimit = 100; }),
       with([](GameOptions& o) { o.shareLimit = 500; }),
       {{"Small Share Limit", "Share Limit Must be Greater Than 500"}}},
      {"small limit switched off stays",
       with([](GameOptions& o) {
         // With the limit switched off its value is not checked, so 100 stays instead of rising to
         // 500.
         o.shareLimit = 100;
         o.shareLimitOn = false;
       }),
       with([](GameOptions& o) {
         o.shareLimit = 100;
         o.shareLimitOn = false;
       }),
       {}},
      {"limit before cash",
       with([](GameOptions& o) {
         o.shareLimit = 0;
         o.startingCash = 0;
       }),
       with([](GameOptions& o) {
         o.shareLimit = 500;
         o.startingCash = 250;
       }),
       {{"Small Share Limit", "Share Limit Must be Greater Than 500"},
        {"Improper Cash Entry", "Cash Minimum of $250"}}},
      {"negative cash",
       with([](GameOptions& o) { o.startingCash = -5; }),
       with([](GameOptions& o) { o.startingCash = 250; }),
       {{"Improper Cash Entry", "Cash Minimum of $250"}}},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHooks hooks;
    Game game(hooks);
    const GameOptions before = game.state.options;
    const GameOptions got = correctOptions(game, c.wanted);
    // Compared whole: a correction touches nothing it was not asked to.
    EXPECT_EQ(got, c.expected);
    // Stops the case on a count mismatch, because the loop below indexes hooks.messages by the
    // expected count and would run past a shorter list.
    ASSERT_EQ(hooks.messages.size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(hooks.messages[i].caption, c.messages[i].first);
      EXPECT_EQ(hooks.messages[i].text, c.messages[i].second);
    }
    // Correcting is only a proposal; the game keeps its options until accepted.
    EXPECT_EQ(game.state.options, before);
  }
}

}  // namespace
}  // namespace ardovance
