// A game state as the command line shows it: a text page (options, turn, the
// board as a lettered and numbered grid, companies, players and hands) or one
// JSON document with the same content and the messages shown.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/game_state.h"
#include "scripted/scripted_hooks.h"

namespace ardovance::cli {

// Board symbols: '.' empty, 'x' empty with its chit discarded, '1'..'8' a
// company, 'U' an unincorporated chit.
char squareSymbol(const GameState& state, int column, int row);

// Hand entries: "C7", "blank", "(C7)" used up, "[C7]" held back this turn.
std::string chitText(const Chit& chit);

std::string stateText(const GameState& state);

// `text` with every control character but the line end written as \xHH, so
// that a name read from a file cannot drive the terminal.
std::string printable(std::string_view text);

nlohmann::ordered_json stateJson(const GameState& state);
// Messages, merger statistics and game-over results recorded by the hooks.
nlohmann::ordered_json shownJson(const ScriptedHooks& hooks);

}  // namespace ardovance::cli
