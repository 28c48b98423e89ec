/*
 * Turns the numbers and names of a saved game into line text and back. Both parsers skip leading
 * blanks, take an optional plus sign and ignore what follows the number. Nothing is kept between
 * calls, so their order is free.
 */
#include "values.h"

#include <charconv>
#include <cstdio>

namespace ardovance {

namespace {

std::string_view skipBlanks(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return line.substr(at);
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string formatReal(double value) {
  char text[40];
  // 1500 becomes " 1.5000000000E+03"; parseReal skips the padding blank, and digits past the tenth
  // decimal are lost.
  std::snprintf(text, sizeof text, "%17.10E", value);
  return text;
}

std::optional<std::int32_t> parseInteger(std::string_view line) {
  line = skipBlanks(line);
  // from_chars takes a minus sign but not a plus sign.
  if (!line.empty() && line[0] == '+') {
    line.remove_prefix(1);
    // Without this, "+-5" would be read as -5.
    if (!line.empty() && line[0] == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  // "3 4" gives 3, while an empty line or 2147483648, which overflows, gives nothing.
  if (error != std::errc()) return std::nullopt;
  return value;
}

std::optional<double> parseReal(std::string_view line) {
  line = skipBlanks(line);
  if (!line.empty() && line[0] == '+') {
    line.remove_prefix(1);
    if (!line.empty() && line[0] == '-') return std::nullopt;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

std::string firstCharacters(std::string_view text, int limit) {
  std::size_t at = 0;
  for (int count = 0; count < limit && at < text.size(); ++count) {
    // A line break inside a name would shift every value after it.
    if (text[at] == '\r' || text[at] == '\n') break;
    ++at;
    // The limit counts UTF-8 characters, not bytes: a two-byte "é" counts once and is never split.
    for (int extra = 0; extra < 3 && at < text.size() && isContinuationByte(text[at]); ++extra)
      ++at;
  }
  return std::string(text.substr(0, at));
}

}  // namespace ardovance
