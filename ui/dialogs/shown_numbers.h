// Money, prices, dividends, wealth and counts as the window shows them, in
// the window's language: the locale of its installed catalogue, or English.
// German writes a decimal comma, English a point; neither groups digits, so
// a figure takes the same room in either language (the panels are sized for
// seven characters) and a count reads as the command line writes it. The
// saved file and the command line never pass through here.
#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <string>

namespace ardovance::ui {

// Set by the translations before any window is built; English until then.
void setShownNumbersLocale(const QLocale& locale);
QLocale shownNumbersLocale();

// Two decimals, right-aligned with leading blanks to minWidth characters
// (cashWidth or priceWidth), never cut short.
QString moneyShown(double value, int minWidth = 0);
QString countShown(std::int64_t value);

// moneyShown for the rules' texts: the engine's money formatter.
std::string moneyForRules(double value, int minWidth);

}  // namespace ardovance::ui
