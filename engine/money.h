// Money as the game shows it: two decimals, right-aligned with leading blanks
// to a minimum width (7 for cash and wealth, 5 for prices and dividends), no
// currency sign.
#pragma once

#include <string>

namespace ardovance {

constexpr int cashWidth = 7;
constexpr int priceWidth = 5;

// Never cut short: a value wider than minWidth takes the room it needs.
std::string moneyText(double value, int minWidth);

}  // namespace ardovance
