/*
 * Turns a script of actions separated by semicolons into Action values and runs them one at a time
 * on a game. parseActions accepts or rejects the whole text before anything runs; runAction then
 * carries out one action and returns an empty string, or the reason it failed. Dialog questions
 * are answered through queues in the hooks, so found and option must come before the action that
 * asks. Other answers are set just before an engine call and cleared after it, so none is left for
 * a later action.
 */
#include "actions.h"

#include <charconv>
#include <sstream>

#include "arguments.h"
#include "computer/expert_player.h"
#include "engine/commands.h"
#include "engine/placement.h"
#include "engine/trading.h"
#include "engine/turns.h"
#include "engine/undo.h"
#include "state_report.h"

namespace ardovance::cli {

namespace {

// The characters stream extraction skips by default, so an item with anything else in it yields at
// least one word.
constexpr const char* whitespace = " \t\r\n\v\f";

// The whole text must be the number: "12x" stops short of the end and fails, as does a value
// beyond 32 bits. A minus sign is accepted, a plus sign is not, so ranges are left to the users of
// the value.
std::optional<std::int32_t> parseNumber(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Splits the text at whitespace, takes the first word as the verb and checks the words after it.
// Only the form is judged here, without a game; whether the action is possible shows when it runs.
// Each failure sets error.
std::optional<Action> parseAction(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.empty()) {
    error = "an empty action";
    return std::nullopt;
  }
  Action action;
  action.text = text;
  const std::string& verb = words[0];
  const std::size_t args = words.size() - 1;
  auto fail = [&](const std::string& why) -> std::optional<Action> {
    error = "action '" + text + "': " + why;
    return std::nullopt;
  };
  auto noArguments = [&](Action::Kind kind) -> std::optional<Action> {
    if (args != 0) return fail("takes no arguments");
    action.kind = kind;
    return action;
  };

  if (verb == "place" || verb == "discard") {
    const bool place = verb == "place";
    // Discard takes exactly one argument; place takes a slot and any number of further words,
    // which together name the square.
    if (args < 1 || (!place && args > 1)) {
      return fail(place ? "use place SLOT [SQUARE]" : "use discard SLOT");
    }
    const auto slot = parseNumber(words[1]);
    if (!slot) return fail("the hand slot must be a number, not '" + words[1] + "'");
    action.kind = place ? Action::Kind::Place : Action::Kind::Discard;
    action.slot = *slot;
    // Rejoins the square with single spaces, so "place 3 C   7" gives "C 7". With no such words it
    // stays empty, which runPlace takes as no square named.
    for (std::size_t i = 2; i < words.size(); ++i) {
      action.square += (i > 2 ? " " : "") + words[i];
    }
    return action;
  }
  if (verb == "buy" || verb == "sell") {
    if (args != 2) return fail("use " + verb + " COMPANY COUNT");
    const auto company = parseCompany(words[1]);
    if (!company) return fail("no company '" + words[1] + "'; use 1..8 or a name such as Imperial");
    const auto count = parseNumber(words[2]);
    if (!count) return fail("the share count must be a number, not '" + words[2] + "'");
    action.kind = verb == "buy" ? Action::Kind::Buy : Action::Kind::Sell;
    action.company = *company;
    action.count = *count;
    return action;
  }
  if (verb == "found") {
    if (args != 1) return fail("use found COMPANY");
    const auto company = parseCompany(words[1]);
    if (!company) return fail("no company '" + words[1] + "'; use 1..8 or a name such as Imperial");
    action.kind = Action::Kind::Found;
    action.company = *company;
    return action;
  }
  if (verb == "option") {
    // An unknown word returns before the action does, so a Kind::Option action always carries an
    // option the script chose.
    if (args != 1) return fail("use option sell|trade|keep");
    if (words[1] == "sell") {
      action.option = ShareOption::Sell;
    } else if (words[1] == "trade") {
      action.option = ShareOption::Trade;
    } else if (words[1] == "keep") {
      action.option = ShareOption::Keep;
    } else {
      return fail("use option sell|trade|keep");
    }
    action.kind = Action::Kind::Option;
    return action;
  }
  if (verb == "sellall") return noArguments(Action::Kind::SellAll);
  if (verb == "end") return noArguments(Action::Kind::End);
  if (verb == "computer") return noArguments(Action::Kind::Computer);
  if (verb == "go") return noArguments(Action::Kind::Go);
  if (verb == "tocomputer") return noArguments(Action::Kind::ToComputer);
  if (verb == "tohuman") return noArguments(Action::Kind::ToHuman);
  if (verb == "hint") return noArguments(Action::Kind::Hint);
  if (verb == "undo") return noArguments(Action::Kind::Undo);
  if (verb == "redo") return noArguments(Action::Kind::Redo);
  return fail("unknown action '" + verb +
              "'; use place, discard, buy, sell, sellall, end, computer, go, found, option, "
              "tocomputer, tohuman, hint, undo or redo");
}

// Why a turn command is not on the menu now, or empty when it is: `offered`
// is the menu's own answer, the reason is told from the phase.
std::string unavailable(const GameState& s, const char* command, bool offered) {
  if (offered) return {};
  std::string why;
  // The widest cause is told first: the chit matters only when a game is running and a human is to
  // move.
  if (s.noGame) {
    why = "no game in progress";
  } else if (availableCommands(s, s.placedThisTurn).computerMenu) {
    why = "a computer is to move";
  } else {
    why =
        s.placedThisTurn ? "a chit was already placed this turn" : "place or discard a chit first";
  }
  return std::string(command) + " is not available: " + why;
}

// Slots count from 1: with five chits to a hand, 1 to 5 pass and 0 and 6 are refused. It must pass
// before a slot is used to index the hand.
std::string slotRefusal(const GameState& s, int slot) {
  if (slot >= 1 && slot <= s.options.chitsPerHand) return {};
  return "there is no hand slot " + std::to_string(slot) + " (the hand has " +
         std::to_string(s.options.chitsPerHand) + ")";
}

// Gives its own reasons for mistakes in the script, then leaves the placing to requestPlaceChit.
// An empty result means the chit was placed.
std::string runPlace(Game& game, CliHooks& hooks, const Action& action) {
  GameState& s = game.state;
  // The engine's own refusals come first, as a double click meets them.
  const bool engineRefuses = s.noGame || s.current().isComputer;
  // Without a game or on a computer's turn the hand is not looked at, and requestPlaceChit gives
  // the answer.
  if (!engineRefuses) {
    if (std::string why = slotRefusal(s, action.slot); !why.empty()) return why;
    const Chit& chit = s.current().hand[action.slot];
    if (!s.placedThisTurn && chit.inHand) {
      if (chit.isBlank() && action.square.empty()) {
        return "slot " + std::to_string(action.slot) +
               " holds a blank: name its square, as in place " + std::to_string(action.slot) +
               " C7";
      }
      // An ordinary chit needs no square; one that is named serves as a check. With C7 in the
      // slot, "place 3 C7" goes on and "place 3 D7" is refused. Text that gives no square is
      // caught first, before entry.square is read.
      if (!chit.isBlank() && !action.square.empty()) {
        const BlankSquareEntry entry = parseBlankSquare(s, action.square);
        if (!entry.square || entry.square->first != chit.letter ||
            entry.square->second != chit.number) {
          return "slot " + std::to_string(action.slot) + " holds " + chitText(chit) +
                 ", which goes only on its own square";
        }
      }
    }
  }
  // The counter runs on from action to action, so only a rise during this call tells of a beep for
  // this chit.
  const int beeps = hooks.beeps;
  if (requestPlaceChit(game, action.slot, action.square)) return {};
  if (hooks.beeps > beeps && !s.noGame && !s.current().isComputer) {
    return "the chit in slot " + std::to_string(action.slot) + " cannot be played";
  }
  return "refused";
}

// discardChit takes no slot; it gets it as the answer to its dialog, so the answer is queued
// before the call.
std::string runDiscard(Game& game, CliHooks& hooks, const Action& action) {
  const GameState& s = game.state;
  std::string why = slotRefusal(s, action.slot);
  if (why.empty()) {
    const Chit& chit = s.current().hand[action.slot];
    // A chit marked blocked may be discarded even when inHand is not set.
    if (!chit.inHand && !chit.blocked) {
      why = "slot " + std::to_string(action.slot) + " holds no chit to discard";
    }
  }
  // A slot the discard dialog would not offer cancels it, after the engine's
  // own refusals have had their say.
  hooks.chitAnswers.push_back(why.empty() ? action.slot : 0);
  const bool discarded = discardChit(game);
  // If the engine refused before asking, the answer is still queued and would go to the next
  // discard.
  hooks.chitAnswers.clear();
  if (discarded) return {};
  return why.empty() ? "refused" : why;
}

// The trade dialog is scripted too: the hooks hold one trade for the length of the call.
std::string runTrade(Game& game, CliHooks& hooks, const Action& action) {
  const bool buying = action.kind == Action::Kind::Buy;
  // Cleared first, or a refusal left from an earlier trade would fail this one.
  hooks.tradeRefused = false;
  hooks.nextTrade = CliHooks::ScriptedTrade{action.company, buying, action.count};
  const bool ran = tradeShares(game, 'A', 27);
  hooks.nextTrade.reset();
  // Both are needed: the command may have run while the hooks marked the trade itself as refused.
  if (ran && !hooks.tradeRefused) return {};
  return "refused";
}

}  // namespace

// One bad action rejects the whole script; text with no actions gives an empty list, not an error.
std::optional<std::vector<Action>> parseActions(const std::string& text, std::string& error) {
  std::vector<Action> actions;
  std::size_t start = 0;
  // The last item ends at text.size(), which moves start one past it and ends the loop. For "end;"
  // start becomes 4, equal to the size; substr allows that and gives an empty item, which is
  // skipped.
  while (start <= text.size()) {
    const std::size_t semicolon = std::min(text.find(';', start), text.size());
    std::string item = text.substr(start, semicolon - start);
    start = semicolon + 1;
    // Any whitespace separates words (a script's CR LF too); an action of
    // nothing else is skipped.
    if (item.find_first_not_of(whitespace) == std::string::npos) continue;
    // Trimmed so that error messages quote the action without the space around it.
    item = item.substr(item.find_first_not_of(whitespace));
    item = item.substr(0, item.find_last_not_of(whitespace) + 1);
    auto action = parseAction(item, error);
    if (!action) return std::nullopt;
    actions.push_back(*action);
  }
  return actions;
}

// The hooks keep unanswered questions from earlier actions, so their number is noted first and
// only later ones count against this action.
std::string runAction(Game& game, CliHooks& hooks, TurnLoop& loop, const Action& action) {
  GameState& s = game.state;
  const std::size_t unanswered = hooks.unanswered.size();
  hooks.answerRefusal.clear();
  std::string why;
  // Taken before the action runs, so it describes the menu the action was chosen from.
  const AvailableCommands available = availableCommands(s, s.placedThisTurn);

  switch (action.kind) {
    case Action::Kind::Place:
      why = runPlace(game, hooks, action);
      break;
    case Action::Kind::Discard:
      why = runDiscard(game, hooks, action);
      break;
    case Action::Kind::Buy:
    case Action::Kind::Sell:
      why = runTrade(game, hooks, action);
      break;
    case Action::Kind::SellAll:
      why = unavailable(s, "Sell All Shares", available.sellAllShares);
      if (why.empty()) sellAllShares(game);
      break;
    case Action::Kind::End:
      if (!loop.endTurnCommand()) why = "refused";
      break;
    case Action::Kind::Computer:
      if (!loop.oneComputerTurn()) why = "no computer turn is waiting";
      break;
    case Action::Kind::Go:
      // Sets no reason of its own; go can fail only through the dialog checks at the end.
      loop.untilHumanOrOver();
      break;
    case Action::Kind::Found:
      // Only queues the answer and leaves the game alone, so it succeeds even if no question
      // follows. "found 3; place 2" has company 3 ready if the placement asks for one.
      hooks.companyAnswers.push_back(action.company);
      break;
    case Action::Kind::Option:
      hooks.shareOptionAnswers.push_back(action.option);
      break;
    case Action::Kind::ToComputer:
      // Offered to a human who has not placed; with blanks on the menu item
      // is grayed, and the engine's own refusal says why.
      why = unavailable(s, "Change To Computer", available.changeToComputer || available.placeChit);
      if (why.empty() && !changeToComputer(game)) why = "refused";
      break;
    case Action::Kind::Hint:
      // The Expert's advice for the player to move, whoever that is; the
      // game is left as it was.
      if (s.noGame) {
        why = "no game in progress";
      } else {
        // The advice goes out through the hooks, because returned text would count as a failure.
        hooks.hint(expertHint(game, defaultExpertBudget()).text);
      }
      break;
    case Action::Kind::Undo:
      if (!requestUndo(game)) why = "refused";
      break;
    case Action::Kind::Redo:
      if (!requestRedo(game)) why = "refused";
      break;
    case Action::Kind::ToHuman:
      // On the computer menu only.
      if (!s.noGame && !available.computerMenu) {
        why = "Change to Human is not available: a human is to move";
      } else {
        why = unavailable(s, "Change to Human", available.computerMenu);
      }
      if (why.empty()) {
        // Answers the confirmation with yes; clearing the queue afterwards keeps an unused yes
        // from answering some later question.
        hooks.yesNoAnswers.push_back(true);
        if (!requestChangeToHuman(game)) why = "refused";
        hooks.yesNoAnswers.clear();
      }
      break;
  }

  // A question the script left unanswered, or answered with what the dialog
  // would not offer, spoils the action even if the engine went on.
  if (hooks.unanswered.size() > unanswered) {
    // The old count is the index of the first new question: with two before and four now, entry 2
    // is named.
    const std::string& question = hooks.unanswered[unanswered];
    std::string hint;
    if (question == "Choose Company")
      hint = "; queue 'found COMPANY' before the action that raises it";
    if (question == "Share Options")
      hint = "; queue 'option sell|trade|keep' before the action that raises it";
    return "no answer was queued for the question '" + question + "'" + hint;
  }
  // A refused answer explains more than the plain "refused" that may be in why, so it takes
  // precedence.
  if (!hooks.answerRefusal.empty()) return hooks.answerRefusal;
  return why;
}

}  // namespace ardovance::cli
