/*
 * Turns a message text into the string to show, through a translator function when one is set and
 * in English otherwise. Both translators are held in atomics, so one thread may set them while
 * another formats, and each call loads its pointer once so that the null test and the use see the
 * same function.
 */
#include "messages.h"

#include <atomic>
#include <string_view>

namespace ardovance {

namespace {

std::atomic<TextTranslator> textTranslator{nullptr};
std::atomic<CountTranslator> countTranslator{nullptr};

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is never searched itself.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void setTextTranslator(TextTranslator translator) { textTranslator.store(translator); }

void setCountTranslator(CountTranslator translator) { countTranslator.store(translator); }

std::string countText(const char* text, std::int64_t count) {
  if (const CountTranslator translator = countTranslator.load()) return translator(text, count);
  std::string english(text);
  // For "%n share(s)", 1 gives "1 share", while 0 and 3 give "0 shares" and "3 shares".
  replaceAll(english, "(s)", count == 1 ? "" : "s");
  replaceAll(english, "%n", std::to_string(count));
  return english;
}

std::string fillText(const char* text, std::initializer_list<std::string> args) {
  const TextTranslator translator = textTranslator.load();
  const std::string pattern = translator != nullptr ? translator(text) : std::string(text);
  std::string filled;
  filled.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto place = static_cast<std::size_t>(next - '1');
    // A place without an argument is copied as it stands: with two arguments, "%3" stays "%3".
    if (pattern[i] == '%' && next >= '1' && next <= '9' && place < args.size()) {
      filled += *(args.begin() + place);
      ++i;
    } else {
      filled += pattern[i];
    }
  }
  return filled;
}

}  // namespace ardovance
