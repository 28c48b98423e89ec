/*
 * Translates errno values into the game's own error numbers, and shows a command's kept number at
 * most once.
 */
#include "io_status.h"

#include <cerrno>
#include <string>

#include "engine/messages.h"

namespace ardovance {

int ioStatusFromErrno(int error, int fallback, bool creating) {
  switch (error) {
    case ENOENT:
      return creating ? ioPathNotFound : ioFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ioPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ioAccessDenied;
    default:
      // EIO, for one, lands here: LineReader passes ioReadError, so it gets 100.
      return fallback;
  }
}

bool reportIoError(Game& game, IoStatus& status) {
  const int pending = status.pending;
  // Cleared before the box is shown, so a repeated call returns false without a second box.
  status.pending = ioOk;
  if (pending == ioOk) return false;
  game.hooks->messageBox(fillText(EngineMessage::ioErrorNumber, {std::to_string(pending)}),
                         EngineMessage::ioError, MessageIcon::Warning, MessageButtons::Ok);
  return true;
}

}  // namespace ardovance
