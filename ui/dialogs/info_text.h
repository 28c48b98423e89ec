// Texts shared by the information dialogs: money and whole numbers as the
// statistics show them.
#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>

namespace ardovance::ui {

// Two decimals, right-aligned with leading blanks to at least seven places.
inline QString moneyLabel(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%7.2f", value);
  return QString::fromLatin1(text);
}

// Counts are shown in full: a large count is never cut to a smaller number.
inline QString countLabel(std::int64_t value) { return QString::number(value); }

}  // namespace ardovance::ui
