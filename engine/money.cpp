/*
 * Formats amounts in two passes, measuring first, so no fixed buffer limits the width.
 */
#include "money.h"

#include <cstdio>

namespace ardovance {

std::string moneyText(double value, int minWidth) {
  const int length = std::snprintf(nullptr, 0, "%*.2f", minWidth, value);
  if (length <= 0) return {};
  // The extra byte holds snprintf's terminating null; the resize drops it.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%*.2f", minWidth, value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace ardovance
