// The saved game: one value per line, headed by the magic number 22155. The
// Open and Save commands ask for a file through the hooks; the `...From` and
// `...To` forms do the work for a chosen path, with every message box.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/game.h"

namespace ardovance {

constexpr std::int32_t savedGameMagic = 22155;
// No saved game comes near this (the largest, a 26 x 26 board with six
// players of 14 chits and long names, is under 10 KB; a hand-edited name line
// of a megabyte still loads): a longer file is not a game, and the reader
// never reads past it.
constexpr std::size_t savedGameByteLimit = std::size_t{8} << 20;
inline constexpr const char* savedGamePattern = "*.ard";

// Saving

// The Save command: asks for a file name, then saveGameTo. Returns whether
// the game was saved; `chosenPath`, when given, receives the name chosen.
bool saveGame(Game& game, std::string* chosenPath = nullptr);
// Writes the game to `path`, replacing the file there only once the whole
// game is written. Returns whether it succeeded; failures are shown.
bool saveGameTo(Game& game, const std::string& path);
// The text of the file, CR LF line ends included.
std::string savedGameText(const GameState& state);
// A player's kind line: its number, except an Expert's "3 4".
std::string kindLine(PlayerKind kind);
// Whether a kind line holds a second number after its first, and it is 4:
// with a first number of 3 (Smart), the player is an Expert.
bool expertMark(std::string_view kindLine);

// Loading

enum class LoadResult { Loaded, NotAGame, Aborted, IoError, Cancelled };

// Where and why a load stopped, for the tests and the command-line tool.
struct LoadDetail {
  int line = 0;      // 1-based line of the value that stopped it; 0 when none
  std::string what;  // the value or the check that failed
};

// The Open command: confirms abandoning a game in progress, asks for a file
// name, then loadGameFrom. `chosenPath`, when given, receives the name
// chosen (empty when none was).
LoadResult loadGame(Game& game, std::string* chosenPath = nullptr);
// Open's first step, for every way of opening a game: with a game in
// progress, asks whether to abandon it. Returns whether to go on.
bool confirmAbandonGame(Game& game);
// Reads the game in `path` into `game`: Loaded only when the file was read to
// the end and the game passed every check. A bad value runs abortLoad; every
// outcome that opened the file ends with the final steps (prices, menus,
// layout, graph).
LoadResult loadGameFrom(Game& game, const std::string& path, LoadDetail* detail = nullptr);
// The same for a file already in memory.
LoadResult loadGameFromText(Game& game, std::string_view text, LoadDetail* detail = nullptr);

// The reset after a bad file: the idle state, then the "Load Abort" box.
void abortLoad(Game& game);

}  // namespace ardovance
