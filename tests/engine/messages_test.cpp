/*
 * Checks how message texts are put together: fillText puts arguments into numbered places, and
 * countText words a number with its noun. A translator, once set, stays in force for later calls
 * until nullptr replaces it. The English expectations therefore hold only while none is set, and
 * each test that sets one clears it before it ends.
 */
#include "engine/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace ardovance {
namespace {

struct FillCase {
  const char* name;
  const char* text;
  // The strings sit in an array that lives as long as the braced case; copying a FillCase would
  // share that array, not copy it.
  std::initializer_list<std::string> args;
  const char* expected;
};

// One pass means inserted text is not scanned again: "%1 then %2" with "%2" and "b" gives "%2 then
// b", where replacing one place after another would give "b then b".
TEST(Messages, PlacesAreFilledInOnePass) {
  const FillCase cases[] = {
      {"no places", "no trade", {}, "no trade"},
      {"in order",
       "%1 merges %2 into %3",
       {"C7", "Cube", "Weemoco"},
       "C7 merges Cube into Weemoco"},
      {"out of order", "%2 before %1", {"one", "two"}, "two before one"},
      {"used twice", "%1 and %1", {"x"}, "x and x"},
      {"a place in an argument stays", "%1 then %2", {"%2", "b"}, "%2 then b"},
      {"a place with no argument stays", "%1 of %2", {"5"}, "5 of %2"},
      {"not places", "100% of %0, %%1", {"a"}, "100% of %0, %a"},
      {"a place at the end", "Cash after: %1", {"$120"}, "Cash after: $120"},
      {"a lone percent at the end", "all %", {"a"}, "all %"},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fillText(c.text, c.args), c.expected);
  }
}

// The window's translator: its texts are filled with the same arguments,
// and once it is gone the texts are English again.
TEST(Messages, TheTranslatorGivesTheTextsWithPlaces) {
  const TextTranslator german = [](const char* text) {
    const std::string english(text);
    if (english == EngineMessage::cashAfter) return std::string("Bargeld danach: %1");
    if (english == EngineMessage::listLast) return std::string("%1 und %2");
    // A text it does not know comes back unchanged, which is why listNext below still reads "A,
    // B".
    return english;
  };
  setTextTranslator(german);
  EXPECT_EQ(fillText(EngineMessage::cashAfter, {"$12"}), "Bargeld danach: $12");
  EXPECT_EQ(fillText(EngineMessage::listLast, {"A", "B"}), "A und B");
  EXPECT_EQ(fillText(EngineMessage::listNext, {"A", "B"}), "A, B");
  setTextTranslator(nullptr);
  EXPECT_EQ(fillText(EngineMessage::cashAfter, {"$12"}), "Cash after: $12");
}

// Counts read in English without a window, and in the plural forms of the
// window's language with one.
TEST(Messages, CountsTakeTheirPluralForm) {
  struct Case {
    const char* text;
    std::int64_t count;
    const char* english;
  };
  // Only exactly 1 is singular: 21 and -1 guard against a rule that looks at the last digit or
  // drops the sign.
  const Case cases[] = {
      {EngineMessage::shares, 1, "1 share"},    {EngineMessage::shares, 0, "0 shares"},
      {EngineMessage::shares, 2, "2 shares"},   {EngineMessage::shares, 21, "21 shares"},
      {EngineMessage::squares, 1, "1 square"},  {EngineMessage::squares, 11, "11 squares"},
      {EngineMessage::shares, -1, "-1 shares"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(countText(c.text, c.count), c.english);
  }
  // Unlike the text translator, this one returns the finished text, number included.
  const CountTranslator german = [](const char* text, std::int64_t count) {
    const std::string n = std::to_string(count);
    if (std::string(text) == EngineMessage::shares) return n + (count == 1 ? " Aktie" : " Aktien");
    return std::string(text);
  };
  setCountTranslator(german);
  EXPECT_EQ(countText(EngineMessage::shares, 1), "1 Aktie");
  EXPECT_EQ(countText(EngineMessage::shares, 3), "3 Aktien");
  setCountTranslator(nullptr);
  EXPECT_EQ(countText(EngineMessage::shares, 3), "3 shares");
}

}  // namespace
}  // namespace ardovance
