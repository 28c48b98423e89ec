#include "options.h"

#include <algorithm>

namespace ardovance {

GameOptions correctOptions(Game& game, GameOptions wanted) {
  EngineHooks& hooks = *game.hooks;
  GameOptions& o = wanted;

  // Board size: the two warnings may both appear (30 columns and 8 rows);
  // the clamping itself follows the chit messages, without a message of its own.
  if (o.columnCount < minColumns || o.rowCount < minRows) {
    hooks.messageBox("Rows or Columns must be 12 or greater", "Options", MessageIcon::Warning,
                     MessageButtons::Ok);
  }
  if (o.columnCount > maxColumns || o.rowCount > maxRows) {
    hooks.messageBox("Rows or Columns too large", "Options", MessageIcon::Warning,
                     MessageButtons::Ok);
  }
  if (o.chitsPerHand < minChitsPerHand) {
    hooks.messageBox("Minimum Number of Chits is 1.", "Too Few Chits", MessageIcon::None,
                     MessageButtons::Ok);
    o.chitsPerHand = minChitsPerHand;
  }
  if (o.chitsPerHand > maxChitsPerHand) {
    hooks.messageBox("Maximum Number of Chits is 14.", "Too Many Chits", MessageIcon::None,
                     MessageButtons::Ok);
    o.chitsPerHand = maxChitsPerHand;
  }
  o.columnCount = std::clamp(o.columnCount, minColumns, maxColumns);
  o.rowCount = std::clamp(o.rowCount, minRows, maxRows);

  // A limit that is switched off keeps whatever number it holds.
  if (o.shareLimitOn && o.shareLimit < minShareLimit) {
    hooks.messageBox("Share Limit Must be Greater Than 500", "Small Share Limit", MessageIcon::None,
                     MessageButtons::Ok);
    o.shareLimit = minShareLimit;
  }
  if (o.startingCash < minStartingCash) {
    hooks.messageBox("Cash Minimum of $250", "Improper Cash Entry", MessageIcon::Warning,
                     MessageButtons::Ok);
    o.startingCash = minStartingCash;
  }
  return o;
}

}  // namespace ardovance
