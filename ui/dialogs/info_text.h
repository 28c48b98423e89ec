// Texts shared by the information dialogs: money and whole numbers as the
// statistics show them.
#pragma once

#include <QString>
#include <cstdint>

#include "engine/money.h"
#include "ui/dialogs/shown_numbers.h"

namespace ardovance::ui {

// Cash, values and wealth: two decimals, right-aligned to seven places.
inline QString moneyLabel(double value) { return moneyShown(value, cashWidth); }

// Counts are shown in full: a large count is never cut to a smaller number.
inline QString countLabel(std::int64_t value) { return countShown(value); }

}  // namespace ardovance::ui
