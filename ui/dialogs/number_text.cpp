#include "ui/dialogs/number_text.h"

#include "engine/options.h"

namespace ardovance::ui {

namespace {

// The value of an ASCII digit in the base, or -1.
int digitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int value = -1;
  if (u >= '0' && u <= '9') value = u - '0';
  if (u >= 'a' && u <= 'f') value = u - 'a' + 10;
  if (u >= 'A' && u <= 'F') value = u - 'A' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::int32_t readUnsignedText(const QString& text) {
  const QString digits = text.trimmed();
  if (digits.isEmpty()) return 0;
  std::int32_t value = 0;
  for (const QChar c : digits) {
    const int digit = digitValue(c, 10);
    if (digit < 0) return 0;
    value = value * 10 + digit;
    if (value > largestOptionNumber) return 0;
  }
  return value;
}

std::int32_t readSharesText(const QString& text) {
  const QString field = text.left(9);
  qsizetype at = 0;
  while (at < field.size() && field[at] == QLatin1Char(' ')) ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == QLatin1Char('+') || field[at] == QLatin1Char('-'))) {
    negative = field[at] == QLatin1Char('-');
    ++at;
  }
  const bool hex = at < field.size() && field[at] == QLatin1Char('$');
  if (hex) ++at;
  const int base = hex ? 16 : 10;
  const qsizetype start = at;
  // Nine characters hold at most nine decimal or eight hexadecimal digits, so
  // the value always fits in 32 bits; hexadecimal is a bit pattern.
  std::uint32_t value = 0;
  for (; at < field.size(); ++at) {
    const int digit = digitValue(field[at], base);
    if (digit < 0) return 0;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  if (at == start) return 0;
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

}  // namespace ardovance::ui
