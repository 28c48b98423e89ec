// How the dialogs read numbers typed into their boxes. Each reading has its
// own forgiving rules: a box never makes a dialog fail, at worst it reads 0.
#pragma once

#include <QString>
#include <cstdint>

namespace ardovance::ui {

// An option box: decimal digits with blanks around them, at most
// largestOptionNumber. Anything else (a sign, a letter, an empty box, a
// larger number) is no number and reads 0, which the corrections then raise.
std::int32_t readUnsignedText(const QString& text);

// The Shares box: its first 9 characters, leading blanks skipped, an optional
// sign, then decimal digits or "$" and hexadecimal digits (a 32-bit pattern).
// An empty box or anything after the number reads 0.
std::int32_t readSharesText(const QString& text);

}  // namespace ardovance::ui
