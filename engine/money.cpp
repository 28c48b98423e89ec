#include "money.h"

#include <atomic>
#include <charconv>
#include <system_error>

namespace ardovance {

std::string fixedText(double value, int decimals, int minWidth) {
  // Wide enough for any double in fixed form (about 310 digits before the
  // point) with up to 17 decimals.
  char digits[352];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return {};
  std::string text(digits, end);
  if (static_cast<int>(text.size()) < minWidth)
    text.insert(0, static_cast<std::size_t>(minWidth) - text.size(), ' ');
  return text;
}

std::string moneyText(double value, int minWidth) { return fixedText(value, 2, minWidth); }

namespace {

std::atomic<MoneyFormatter> moneyFormatter{nullptr};

}  // namespace

void setMoneyFormatter(MoneyFormatter formatter) { moneyFormatter.store(formatter); }

std::string shownMoney(double value, int minWidth) {
  const MoneyFormatter formatter = moneyFormatter.load();
  return formatter != nullptr ? formatter(value, minWidth) : moneyText(value, minWidth);
}

}  // namespace ardovance
