// The actions of `run --do`, for the player to move: each is a menu command,
// a placement or a dialog answer, and reaches the engine exactly as the
// window's handler would, with the same refusals.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli_hooks.h"
#include "turn_loop.h"

namespace ardovance::cli {

struct Action {
  enum class Kind {
    Place,
    Discard,
    Buy,
    Sell,
    SellAll,
    End,
    Computer,
    Go,
    Found,
    Option,
    ToComputer,
    ToHuman,
    Hint,
    Undo,
    Redo
  };
  Kind kind = Kind::End;
  std::string text;  // as written, to name it in messages
  int slot = 0;
  std::string square;  // for a blank, as typed in the keyboard blank dialog
  int company = 0;
  std::int32_t count = 0;
  ShareOption option = ShareOption::Sell;
};

// Actions separated by semicolons. Every action is checked before any runs,
// so a typing mistake changes nothing; `error` names the bad one.
std::optional<std::vector<Action>> parseActions(const std::string& text, std::string& error);

// Runs one action. Returns an empty string when it ran, else why it did not:
// the engine's own refusal has then already been shown through the hooks.
std::string runAction(Game& game, CliHooks& hooks, TurnLoop& loop, const Action& action);

}  // namespace ardovance::cli
