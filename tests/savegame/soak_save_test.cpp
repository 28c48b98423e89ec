// Every position that real play reaches is sound and saves to a file that
// loads back as the same game: a game played step by step into the position
// only blank pieces lead to, then seeded tables of humans and computers
// playing at random (support/soak_play.h). `ardovance-play-soak` plays the
// same tables in their thousands.
#include <gtest/gtest.h>

#include "engine/turns.h"
#include "saved_file.h"
#include "support/soak_play.h"
#include "support/table.h"

namespace ardovance {
namespace {

#ifdef ARDOVANCE_SANITIZED
constexpr int soakTables = 12;
#else
constexpr int soakTables = 150;
#endif

// Hands `square`'s chit to the player to move, in slot 1, as a draw would:
// from the pool if it is still there, or from the hand that holds it, which
// draws again. A blank is a draw that takes no square.
void handOver(testing::Table& t, const std::string& square) {
  GameState& s = t.s;
  Chit chit = Chit{blankLetter, blankNumber, true, false};
  if (square != "blank") {
    chit = testing::chitAt(square);
    for (int p = 1; p <= s.playerCount; ++p) {
      for (int i = 1; i <= s.options.chitsPerHand; ++i) {
        Chit& held = s.players[p].hand[i];
        if (held.letter == chit.letter && held.number == chit.number) drawChit(t.game, held);
      }
    }
  }
  if (chit.isBlank() || s.pool.undrawn[chit.column()][chit.row()]) --s.pool.poolCount;
  if (!chit.isBlank()) s.pool.undrawn[chit.column()][chit.row()] = false;
  s.current().hand[1] = chit;
}

void placeAndEnd(testing::Table& t, const std::string& square, const std::string& blankAt = "") {
  handOver(t, square);
  ASSERT_TRUE(requestPlaceChit(t.game, 1, blankAt));
  ASSERT_TRUE(endTurn(t.game));
}

// With blank pieces on, a blank beside an unincorporated chit while all
// eight companies are open leaves both unincorporated; a growth then takes
// one of them and leaves the other touching the company, and a chit beside
// that one founds a company touching the first. Nothing in that position may
// stop the game: not the check of a Debug build, not the reader.
TEST(SoakSave, CompaniesLeftSideBySideByABlankPairSaveAndLoadBack) {
  testing::Table t;
  t.s.options.blanksOn = true;
  t.board({"22.33.44", "", "55.66.77.88", "", "1", "1.U"});
  testing::redealPlayedChits(t.game);
  t.s.pool.poolCount = testing::undrawnCount(t.s);

  placeAndEnd(t, "blank", "D6");
  EXPECT_EQ(t.at("C6"), unincorporated);
  EXPECT_EQ(t.at("D6"), unincorporated);
  placeAndEnd(t, "B6");  // company 1 grows by C6, not D6
  EXPECT_EQ(t.at("C6"), 1);
  EXPECT_EQ(t.at("D6"), unincorporated);
  placeAndEnd(t, "C1");  // Cube takes over American, which closes
  ASSERT_EQ(t.s.companies[3].price, 0.0);
  t.hooks.companyAnswers = {3};
  placeAndEnd(t, "E6");  // founds American at D6 and E6
  ASSERT_EQ(t.at("D6"), 3);
  ASSERT_EQ(t.at("C6"), 1);

  EXPECT_EQ(checkConsistency(t.s), std::nullopt);
  const std::string text = savedGameText(t.s);
  ScriptedHooks loadHooks;
  Game loaded(loadHooks);
  LoadDetail detail;
  ASSERT_EQ(loadGameFromText(loaded, text, &detail), LoadResult::Loaded) << detail.what;
  EXPECT_EQ(savedGameText(loaded.state), text);
  EXPECT_TRUE(loadHooks.messages.empty());
}

TEST(SoakSave, SeededTablesStaySoundAndEveryPositionLoadsBackUnchanged) {
  testing::SoakResult total;
  int blankTables = 0;
  int humanTables = 0;
  int computerTables = 0;
  for (std::uint64_t seed = 1; seed <= soakTables; ++seed) {
    const testing::Options o = testing::randomOptions(seed, testing::Seats::Anyone);
    SCOPED_TRACE(testing::describe(o, seed));
    const testing::SoakResult result = testing::SoakPlay(seed, o).run();
    EXPECT_EQ(result.fault, "");
    EXPECT_TRUE(result.ended);
    total.checks += result.checks;
    total.blanksPlaced += result.blanksPlaced;
    total.blankLeftovers += result.blankLeftovers;
    total.touchingCompanies += result.touchingCompanies;
    total.computerTurns += result.computerTurns;
    blankTables += o.options.blanksOn ? 1 : 0;
    const auto humans = std::count(o.kinds.begin(), o.kinds.end(), PlayerKind::Human);
    humanTables += humans > 0 ? 1 : 0;
    computerTables += humans < static_cast<long>(o.kinds.size()) ? 1 : 0;
  }
  // The tables reach what they are for: blanks, humans and computers, and
  // positions that only blanks lead to, companies side by side among them.
  EXPECT_GT(blankTables, 0);
  EXPECT_GT(humanTables, 0);
  EXPECT_GT(computerTables, 0);
  EXPECT_GT(total.blanksPlaced, 0);
  EXPECT_GT(total.computerTurns, 0);
  EXPECT_GT(total.blankLeftovers, 0);
  EXPECT_GT(total.touchingCompanies, 0);
}

TEST(SoakSave, SameSeedPlaysTheSameTable) {
  // The first small table with blank pieces, so that this stays quick.
  std::uint64_t seed = 1;
  testing::Options o = testing::randomOptions(seed, testing::Seats::Anyone);
  while (o.options.columnCount * o.options.rowCount > 200 || !o.options.blanksOn) {
    o = testing::randomOptions(++seed, testing::Seats::Anyone);
  }
  SCOPED_TRACE(testing::describe(o, seed));
  testing::SoakPlay first(seed, o);
  testing::SoakPlay second(seed, o);
  const testing::SoakResult a = first.run();
  const testing::SoakResult b = second.run();
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.checks, b.checks);
  EXPECT_EQ(savedGameText(first.state()), savedGameText(second.state()));
}

}  // namespace
}  // namespace ardovance
