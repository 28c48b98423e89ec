// The command line's words for the game: roster lines ("Ann:human"), company
// names, and the game options with the Options dialog's corrections.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "engine/game.h"

namespace ardovance::cli {

// Exit statuses of the tool.
constexpr int exitDone = 0;
constexpr int exitLoadFailed = 1;
constexpr int exitBadArguments = 2;
constexpr int exitRefused = 3;

// Up to six `Name:kind` lines separated by commas; lines not given are None
// with the default names. Names longer than 30 characters are cut, as the
// New Game dialog cuts them. On failure `error` says why.
std::optional<Roster> parseRoster(const std::string& text, std::string& error);

// Rosters the commands start from when --players is not given.
Roster computerRoster();  // the default names, both Smart

const char* kindName(PlayerKind kind);
// An Expert's name with its level: "expert", "expert-quick", "expert1" (the
// reference Expert, for measuring each stronger one against).
const char* kindName(PlayerKind kind, ExpertLevel level);
// A kind as the command line names it; the name is left empty.
std::optional<RosterLine> parseKind(const std::string& text);

// A company by number 1..8 or by its short name, in any case ("Imperial", "cube").
std::optional<int> parseCompany(const std::string& text);

// The game options a command accepts, and the options they ask for. Numbers
// are what the Options dialog's boxes read (0..largestOptionNumber); the
// corrections and their messages come from correctOptions.
class OptionArgs {
 public:
  void addTo(CLI::App& app);
  GameOptions wanted(GameOptions base) const;

 private:
  int m_chits = 0, m_columns = 0, m_rows = 0, m_cash = 0;
  std::string m_shareLimit, m_blanks, m_dividends, m_hideChits;
  CLI::Option* m_chitsOption = nullptr;
  CLI::Option* m_columnsOption = nullptr;
  CLI::Option* m_rowsOption = nullptr;
  CLI::Option* m_cashOption = nullptr;
};

// Puts the roster and the corrected options into the game and starts it: the
// engine half of New Game. With a seed the random source is deterministic.
void startNewGame(Game& game, const Roster& roster, const GameOptions& wanted,
                  std::optional<std::uint64_t> seed);

}  // namespace ardovance::cli
