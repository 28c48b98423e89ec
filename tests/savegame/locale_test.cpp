// The saved file and the money texts are the same bytes under every locale:
// the window's toolkit takes the C library's numeric locale from the
// environment, where German or French writes a decimal comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/money.h"
#include "saved_file.h"
#include "savegame/values.h"

namespace ardovance {
namespace {

// Sets the process's numeric locale for one test and puts back the one before.
class NumericLocale {
 public:
  explicit NumericLocale(const char* name) {
    // Called with a null name, setlocale only reports the current locale. Its text may be
    // overwritten by the next setlocale call, so it is copied into m_before before the locale is
    // changed.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    m_before = before != nullptr ? before : "C";
    // setlocale returns null and leaves the locale as it was when the system lacks the named one.
    // A test has to ask set() before it relies on the change.
    m_set = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  // The destructor also runs when a test leaves early through an ASSERT or a skip, so the next
  // test in the process doesn't inherit a decimal comma.
  ~NumericLocale() { std::setlocale(LC_NUMERIC, m_before.c_str()); }
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
  bool set() const { return m_set; }

 private:
  std::string m_before;
  bool m_set = false;
};

// The width fills the star in the format, which can be a field width, as in "%*.10E", or a
// precision, as in "%.*f". snprintf follows the current numeric locale, so the result serves as a
// reference only while "C" is set.
std::string cFormat(const char* format, int width, double value) {
  // The longest sample is lowest() with six decimals: a sign, 309 digits, the point and 6 digits
  // make 317 characters, so nothing is cut.
  char text[400];
  std::snprintf(text, sizeof text, format, width, value);
  return text;
}

// Values the game holds and the ones at the edges of a double.
std::vector<double> sampleValues() {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                2500.0,
                                0.005,
                                0.015,
                                0.125,
                                2.675,
                                1e-5,
                                -1.23456789e-5,
                                9.99999999995,
                                9.999999999949,
                                99999.995,
                                1e22,
                                1e100,
                                -1e300,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // The fixed seed gives the same values on each run, so a mismatch can be reproduced.
  std::mt19937_64 random(26);
  // Each pass adds two values. The first is 64 random bits read as a double, which reaches huge,
  // tiny and NaN values alike. The second is cash from -10000.00 to 1989999.99; the cast to a
  // signed type comes before the subtraction, which would otherwise wrap for small draws.
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = random();
    double any = 0.0;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
    // Cash with cents, as the game makes it.
    values.push_back(
        static_cast<double>(static_cast<std::int64_t>(random() % 200000000) - 1000000) / 100.0);
  }
  return values;
}

TEST(LocaleFreeNumbers, TextsAreTheBytesOfTheCLocaleWriter) {
  const NumericLocale c("C");
  ASSERT_TRUE(c.set());
  for (const double value : sampleValues()) {
    // Seventeen significant digits are enough to tell any finite double from its neighbours, so
    // the trace names the exact value that failed.
    SCOPED_TRACE(cFormat("%.*g", 17, value));
    ASSERT_EQ(formatReal(value), cFormat("%*.10E", 17, value));
    ASSERT_EQ(moneyText(value, cashWidth), cFormat("%*.2f", cashWidth, value));
    ASSERT_EQ(moneyText(value, priceWidth), cFormat("%*.2f", priceWidth, value));
    ASSERT_EQ(fixedText(value, 6), cFormat("%.*f", 6, value));
  }
}

// The locales of players whose numbers take a decimal comma.
class CommaLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(CommaLocale, SavedFileAndMoneyTextsKeepTheirPoint) {
  ScriptedHooks hooks;
  Game game(hooks);
  testing::layMidGame(game);
  // The reference text is taken before the locale changes below. Taken later, it would carry the
  // same commas as a faulty writer and the comparison would pass.
  const std::string inC = savedGameText(game.state);

  const NumericLocale comma(GetParam());
  if (!comma.set()) GTEST_SKIP() << GetParam() << " is not installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");  // the locale that broke saved games

  EXPECT_EQ(formatReal(2500.0), " 2.5000000000E+03");
  EXPECT_EQ(formatReal(-1.23456789e-5), "-1.2345678900E-05");
  EXPECT_EQ(moneyText(2500.0, cashWidth), "2500.00");
  // Both cash texts are seven characters wide: "2500.00" fills the field and 63.41 gets two
  // leading blanks.
  EXPECT_EQ(moneyText(63.41, cashWidth), "  63.41");
  EXPECT_EQ(fixedText(0.5, 1, 5), "  0.5");
  EXPECT_EQ(parseReal(" 2.5000000000E+03"), 2500.0);
  EXPECT_EQ(savedGameText(game.state), inC);

  // The comma locale stays in force until the test ends, so this load reads the points of the file
  // while the C library expects commas.
  ScriptedHooks loadHooks;
  Game loaded(loadHooks);
  ASSERT_EQ(loadGameFromText(loaded, inC), LoadResult::Loaded);
  testing::expectSameGame(game.state, loaded.state);
}

INSTANTIATE_TEST_SUITE_P(Players, CommaLocale, ::testing::Values("de_DE.UTF-8", "fr_FR.UTF-8"));

// A game saved while the writer followed a comma locale.
TEST(LocaleFreeNumbers, FileWithCommaRealsLoadsWithItsTrueValues) {
  ScriptedHooks hooks;
  Game game(hooks);
  testing::layMidGame(game);
  // Line numbers depend on the board size, the hand size and the number of players, so they are
  // worked out from this very state.
  const testing::FileLayout at(game.state);
  std::vector<std::string> lines = testing::splitLines(savedGameText(game.state));
  for (int p = 1; p <= game.state.playerCount; ++p) {
    std::string& cash = lines[static_cast<std::size_t>(at.cash(p))];
    const std::size_t point = cash.find('.');
    ASSERT_NE(point, std::string::npos) << cash;
    cash[point] = ',';
  }
  // Player 1 holds 1234.5 * 1 - 0.25 = 1234.25. This confirms that the edit hit a cash line before
  // the load is judged.
  ASSERT_EQ(lines[static_cast<std::size_t>(at.cash(1))], " 1,2342500000E+03");

  ScriptedHooks loadHooks;
  Game loaded(loadHooks);
  ASSERT_EQ(loadGameFromText(loaded, testing::joinLines(lines)), LoadResult::Loaded);
  EXPECT_TRUE(loadHooks.messages.empty());
  for (int p = 1; p <= game.state.playerCount; ++p) {
    // The amounts are whole quarters, such as 2468.75 for player 2, which a double and the ten
    // decimals of the file both hold exactly. That is why plain equality works here.
    EXPECT_EQ(loaded.state.players[p].cash, 1234.5 * p - 0.25) << p;
  }
  for (int k = 1; k <= companyCount; ++k) {
    // Without this check, the equality below would also pass if both prices were zero.
    EXPECT_GT(loaded.state.companies[k].price, 0.0) << k;
    EXPECT_EQ(loaded.state.companies[k].price, game.state.companies[k].price) << k;
    EXPECT_EQ(loaded.state.companies[k].dividend, game.state.companies[k].dividend) << k;
  }
  // Saved again, it has its point back.
  EXPECT_EQ(savedGameText(loaded.state), savedGameText(game.state));
}

}  // namespace
}  // namespace ardovance
