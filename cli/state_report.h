// A game state as the command line shows it: a text page (options, turn, the
// board as a lettered and numbered grid, companies, players and hands) or one
// JSON document with the same content and the messages shown.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/game_state.h"
#include "scripted/scripted_hooks.h"

namespace ardovance::cli {

// Board symbols: '.' empty, 'x' empty with its chit discarded, '1'..'8' a
// company, 'U' an unincorporated chit.
char squareSymbol(const GameState& state, int column, int row);

// Hand entries: "C7", "blank", "(C7)" used up, "[C7]" held back this turn.
std::string chitText(const Chit& chit);

std::string stateText(const GameState& state);

nlohmann::ordered_json stateJson(const GameState& state);
// Messages, merger statistics and game-over results recorded by the hooks.
nlohmann::ordered_json shownJson(const ScriptedHooks& hooks);

}  // namespace ardovance::cli
