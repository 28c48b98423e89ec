/*
 * Fills numbered places in a message after an optional translation, so a translated pattern may
 * put its arguments in another order.
 */
#include "messages.h"

#include <atomic>

namespace ardovance {

namespace {

std::atomic<TextTranslator> textTranslator{nullptr};

}  // namespace

void setTextTranslator(TextTranslator translator) { textTranslator.store(translator); }

std::string fillText(const char* text, std::initializer_list<std::string> args) {
  // Loaded once, so the null test and the call use the same pointer even if another thread changes
  // it in between.
  const TextTranslator translator = textTranslator.load();
  const std::string pattern = translator != nullptr ? translator(text) : std::string(text);
  std::string filled;
  filled.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto place = static_cast<std::size_t>(next - '1');
    // With two arguments, "%2" gives place 1 and is filled; "%3" gives place 2 and stays as
    // written.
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
