// Money as the game shows it: two decimals, right-aligned with leading blanks
// to a minimum width (7 for cash and wealth, 5 for prices and dividends), no
// currency sign.
#pragma once

#include <string>

namespace ardovance {

constexpr int cashWidth = 7;
constexpr int priceWidth = 5;

// Never cut short: a value wider than minWidth takes the room it needs. The
// decimal point is always a point, whatever the process locale: these texts
// go to the command line, its JSON and the rules' messages.
std::string moneyText(double value, int minWidth);

// Money in the texts the rules show a player (the decision aids, the game's
// end): moneyText, unless the window has set a formatter of its language.
std::string shownMoney(double value, int minWidth);

// The window's money: null, or a function safe to call from any thread.
using MoneyFormatter = std::string (*)(double value, int minWidth);
void setMoneyFormatter(MoneyFormatter formatter);

// `value` with `decimals` decimals (at most 17), right-aligned to minWidth;
// "%*.*f" of the C locale.
std::string fixedText(double value, int decimals, int minWidth = 0);

}  // namespace ardovance
