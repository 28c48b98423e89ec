/*
 * Pins the exact text a saved number takes and how names, numbers and lines are read back from a
 * file. Tables of fixed inputs go through formatReal, parseReal, parseInteger and firstCharacters,
 * and LineReader is run over text held in memory. The tests share no state, so their order does
 * not matter.
 */
#include "savegame/values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "savegame/line_reader.h"

namespace ardovance {
namespace {

TEST(SavedValues, RealsTakeSeventeenCharactersAndReadBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2500.0, " 2.5000000000E+03"}, {-2500.0, "-2.5000000000E+03"},
      {0.0, " 0.0000000000E+00"},    {1.875, " 1.8750000000E+00"},
      {0.075, " 7.5000000000E-02"},  {123456.78125, " 1.2345678125E+05"},
      {-0.25, "-2.5000000000E-01"},  {9.99e99, " 9.9900000000E+99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatReal(c.value), c.text);
    // Exact equality is fair here because no value in the table needs more than eleven significant
    // digits: 123456.78125 has just eleven, so nothing is rounded away.
    EXPECT_EQ(parseReal(formatReal(c.value)), c.value);
  }
}

TEST(SavedValues, ReadersTakeAnyDecimalFormAndSkipTheRestOfTheLine) {
  struct Case {
    const char* line;
    std::optional<std::int32_t> integer;
    std::optional<double> real;
  };
  // The integer reader stops at a decimal point, so "2.5E+03" counts as 2 while the real is 2500.
  // Out of range means no value, not a clamped one: 2147483648 is one past the 32-bit limit, and
  // 1e999 overflows a double though its count is 1.
  const Case cases[] = {
      {"2500", 2500, 2500.0},
      {"  -12", -12, -12.0},
      {"\t+7", 7, 7.0},
      {"15 columns", 15, 15.0},
      {"2.5E+03", 2, 2500.0},
      {" 2.5000000000E+03", 2, 2500.0},
      {"1.875", 1, 1.875},
      {"25e2", 25, 2500.0},
      {"0x10", 0, 0.0},
      {"2147483647", 2147483647, 2147483647.0},
      {"-2147483648", -2147483647 - 1, -2147483648.0},
      {"2147483648", std::nullopt, 2147483648.0},
      {"99999999999999999999", std::nullopt, 1e20},
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"+-5", std::nullopt, std::nullopt},
      {"- 5", std::nullopt, std::nullopt},
      {".5", std::nullopt, 0.5},
      {"1e999", 1, std::nullopt},
      // A decimal comma is a real's point; a count with one is no count.
      {" 2,5000000000E+03", std::nullopt, 2500.0},
      {"-1,2345678900E-05", std::nullopt, -1.23456789e-5},
      {"1,500", std::nullopt, 1.5},
      {"1,5,7", std::nullopt, 1.5},
      {"7, 8", 7, 7.0},
      {"7,", 7, 7.0},
      {",5", std::nullopt, std::nullopt},
      {"-,5", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.line + "\"");
    EXPECT_EQ(parseInteger(c.line), c.integer);
    EXPECT_EQ(parseReal(c.line), c.real);
  }
}

TEST(SavedValues, NamesKeepThirtyCharactersAndNeverALineBreak) {
  EXPECT_EQ(firstCharacters("Ann", 30), "Ann");
  EXPECT_EQ(firstCharacters(std::string(40, 'n'), 30), std::string(30, 'n'));
  // Thirty characters of two bytes each stay whole.
  std::string accents;
  // 31 letters of two bytes make 62 bytes; the cut after 30 characters must fall at byte 60, where
  // counting bytes would leave only 15 letters.
  for (int i = 0; i < 31; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(firstCharacters(accents, 30), accents.substr(0, 60));
  EXPECT_EQ(firstCharacters("two\r\nlines", 30), "two");
  EXPECT_EQ(firstCharacters("one\nline", 30), "one");
}

TEST(SavedValues, LinesEndInLfOrCrLfAndOverlongLinesKeepTheirStart) {
  // Just one carriage return belongs to a line end, so "three" keeps its first. The last line has
  // no line end and still counts.
  std::string text = "one\r\ntwo\nthree\r\r\n\nlast";
  LineReader reader(text);
  std::string line;
  for (const char* expected : {"one", "two", "three\r", "", "last"}) {
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, expected);
  }
  EXPECT_FALSE(reader.next(line));
  EXPECT_NE(reader.status(), 0);
  // The failed read above adds nothing to the count.
  EXPECT_EQ(reader.lineNumber(), 5);

  // However long a line, the next one is read after it and only the start
  // of the long one is held.
  const std::string longest(LineReader::maxLineLength, 'x');
  // Lengths at the limit, one past it and far past it; in the first, the carriage return itself
  // lies beyond the limit.
  for (const std::string& input : {longest + "\r\nnext\n", longest + "y\r\nnext\n",
                                   longest + std::string(100000, 'z') + "\nnext"}) {
    LineReader lines(input);
    ASSERT_TRUE(lines.next(line)) << input.size();
    EXPECT_EQ(line, longest);
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, "next");
    EXPECT_EQ(lines.status(), 0);
  }
}

}  // namespace
}  // namespace ardovance
