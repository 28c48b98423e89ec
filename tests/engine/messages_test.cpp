/*
 * Checks that numbered places in a text are replaced by arguments, and that a translator set for
 * the whole program supplies the text before its places are filled.
 */
#include "engine/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace ardovance {
namespace {

struct FillCase {
  const char* name;
  const char* text;
  // Refers to strings it does not own; they live as long as the braced table that holds this case.
  std::initializer_list<std::string> args;
  const char* expected;
};

TEST(Messages, PlacesAreFilledInOnePass) {
  // What an argument brings in is not scanned again, so a %2 inside it stays. Doubling the sign is
  // no escape: in %%1 the first sign stays and %1 is filled, giving %a.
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
    if (english == EngineMessage::manyShares) return std::string("%1 Aktien");
    if (english == EngineMessage::listLast) return std::string("%1 und %2");
    return english;
  };
  setTextTranslator(german);
  EXPECT_EQ(fillText(EngineMessage::manyShares, {"12"}), "12 Aktien");
  EXPECT_EQ(fillText(EngineMessage::listLast, {"A", "B"}), "A und B");
  EXPECT_EQ(fillText(EngineMessage::oneShare, {"1"}), "1 share");
  // The translator would outlast this test if it were not cleared, and other tests in the same run
  // would get its texts.
  setTextTranslator(nullptr);
  EXPECT_EQ(fillText(EngineMessage::manyShares, {"12"}), "12 shares");
}

}  // namespace
}  // namespace ardovance
