// Texts shared by the information dialogs: money and whole numbers as the
// statistics show them.
#pragma once

#include <QString>
#include <cstdint>

namespace ardovance::ui {

// Two decimals, right-aligned with leading blanks to at least seven places;
// a wider value takes the room it needs.
inline QString moneyLabel(double value) { return QString::asprintf("%7.2f", value); }

// Counts are shown in full: a large count is never cut to a smaller number.
inline QString countLabel(std::int64_t value) { return QString::number(value); }

}  // namespace ardovance::ui
