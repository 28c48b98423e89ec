#include "options.h"

#include <algorithm>

#include "messages.h"

namespace ardovance {

GameOptions correctOptions(Game& game, GameOptions wanted) {
  EngineHooks& hooks = *game.hooks;
  GameOptions& o = wanted;

  // Board size: the two warnings may both appear (30 columns and 8 rows);
  // the clamping itself follows the chit messages, without a message of its own.
  if (o.columnCount < minColumns || o.rowCount < minRows) {
    hooks.messageBox(EngineMessage::boardTooSmall, EngineMessage::options, MessageIcon::Warning,
                     MessageButtons::Ok);
  }
  if (o.columnCount > maxColumns || o.rowCount > maxRows) {
    hooks.messageBox(EngineMessage::boardTooLarge, EngineMessage::options, MessageIcon::Warning,
                     MessageButtons::Ok);
  }
  if (o.chitsPerHand < minChitsPerHand) {
    hooks.messageBox(EngineMessage::minimumChits, EngineMessage::tooFewChits, MessageIcon::None,
                     MessageButtons::Ok);
    o.chitsPerHand = minChitsPerHand;
  }
  if (o.chitsPerHand > maxChitsPerHand) {
    hooks.messageBox(EngineMessage::maximumChits, EngineMessage::tooManyChits, MessageIcon::None,
                     MessageButtons::Ok);
    o.chitsPerHand = maxChitsPerHand;
  }
  o.columnCount = std::clamp(o.columnCount, minColumns, maxColumns);
  o.rowCount = std::clamp(o.rowCount, minRows, maxRows);

  // A limit that is switched off keeps whatever number it holds.
  if (o.shareLimitOn && o.shareLimit < minShareLimit) {
    hooks.messageBox(EngineMessage::shareLimitTooSmall, EngineMessage::smallShareLimit,
                     MessageIcon::None, MessageButtons::Ok);
    o.shareLimit = minShareLimit;
  }
  if (o.startingCash < minStartingCash) {
    hooks.messageBox(EngineMessage::cashMinimum, EngineMessage::improperCashEntry,
                     MessageIcon::Warning, MessageButtons::Ok);
    o.startingCash = minStartingCash;
  }
  return o;
}

}  // namespace ardovance
