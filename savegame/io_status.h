// The pending I/O status of one file command. Each Open or Save owns one, so
// an error of one command can never be shown by a later one; the numbers are
// the game's own file error numbers (2 file not found, 100 read past the end,
// and so on), the same on every system.
#pragma once

#include "engine/game.h"

namespace ardovance {

// Status numbers shown as "Error # n".
constexpr int ioOk = 0;
constexpr int ioFileNotFound = 2;
constexpr int ioPathNotFound = 3;
constexpr int ioAccessDenied = 5;
constexpr int ioReadError = 100;  // a failed read, the end of the file, a line too long
constexpr int ioWriteError = 101;
constexpr int ioInvalidNumber = 106;

struct IoStatus {
  int pending = ioOk;

  // Keeps the first failure of the command; later ones are its consequences.
  void fail(int status) {
    if (pending == ioOk) pending = status;
  }
};

// The status for a failed system call, from its errno; `fallback` when the
// error has no closer number of its own. `creating` tells a missing folder of a
// new file (path not found) from a missing file to open.
int ioStatusFromErrno(int error, int fallback, bool creating);

// Reads and clears the pending status; when it was set, shows "Error # n"
// (caption "An I/O Error Has Occurred") and returns true.
bool reportIoError(Game& game, IoStatus& status);

}  // namespace ardovance
