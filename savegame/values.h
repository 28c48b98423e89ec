// How one value stands on its line of a saved game: integers and flags in
// plain decimal, reals in a fixed 17-character scientific form, names cut to
// their first 30 characters. The readers take the value at the start of the
// line and skip whatever follows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ardovance {

// " 2.5000000000E+03" for 2500: a sign or a space, one digit, ten decimals,
// and a signed exponent of at least two digits.
std::string formatReal(double value);

// Leading blanks, an optional sign and decimal digits; nothing when there are
// no digits, the value does not fit in 32 bits, or a comma and a digit follow
// the digits ("1,500" is no count).
std::optional<std::int32_t> parseInteger(std::string_view line);

// Leading blanks, then any decimal form (1500, 1.5e3, " 1.5000000000E+03"),
// a decimal comma taken for the point (" 1,5000000000E+03"); nothing when no
// number starts the line. Neither reader follows the process locale.
std::optional<double> parseReal(std::string_view line);

// At most `limit` characters of a UTF-8 text (a character is a lead byte and
// at most three continuation bytes), stopping at any line break.
std::string firstCharacters(std::string_view text, int limit);

}  // namespace ardovance
