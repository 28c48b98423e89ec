#include "values.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace ardovance {

namespace {

std::string_view skipBlanks(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return line.substr(at);
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where a run of digits starting at `at` ends.
std::size_t digitsEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

}  // namespace

std::string formatReal(double value) {
  constexpr std::size_t width = 17;
  char digits[40];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 10);
  if (error != std::errc()) return std::string(width, ' ');
  std::string text(digits, end);
  // "E", "INF", "NAN", whatever the locale's idea of upper case.
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::optional<std::int32_t> parseInteger(std::string_view line) {
  line = skipBlanks(line);
  // from_chars takes a minus sign but not a plus sign.
  if (!line.empty() && line[0] == '+') {
    line.remove_prefix(1);
    if (!line.empty() && line[0] == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc()) return std::nullopt;
  // "1,500" or "2,5" is not the count it starts with.
  const std::size_t at = static_cast<std::size_t>(end - line.data());
  if (at + 1 < line.size() && line[at] == ',' && isDigit(line[at + 1])) return std::nullopt;
  return value;
}

std::optional<double> parseReal(std::string_view line) {
  line = skipBlanks(line);
  if (!line.empty() && line[0] == '+') {
    line.remove_prefix(1);
    if (!line.empty() && line[0] == '-') return std::nullopt;
  }
  // A file written under a decimal comma ("2,5000000000E+03") reads as what
  // it meant: a comma after the leading digits stands for the point.
  std::string pointed;
  const std::size_t sign = !line.empty() && line[0] == '-' ? 1 : 0;
  const std::size_t whole = digitsEnd(line, sign);
  if (whole > sign && whole + 1 < line.size() && line[whole] == ',' && isDigit(line[whole + 1])) {
    pointed.assign(line);
    pointed[whole] = '.';
    line = pointed;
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
