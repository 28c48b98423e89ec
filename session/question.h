// A question the session has for a person: asked of the seat's view as an
// object, answered later through Session::answer. The rule that asked waits
// for the answer on the session's thread, so the view's own thread never
// does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "computer/expert_player.h"
#include "engine/engine_hooks.h"
#include "engine/game_state.h"

namespace ardovance {

struct AskCompany {
  Companies companies;
};
struct AskShareOption {
  std::string playerName;
  int defunct = 0;
  int survivor = 0;
};
struct ShowMergerStatistics {
  MergerReport report;
};
struct AskTrade {
  TradeQuotes quotes{};
  int initialCompany = 0;
};
struct AskChit {
  int chitsPerHand = 0;
  Hand hand{};
  ChitChooserMode mode = ChitChooserMode::Discard;
};
struct ShowGameOver {
  std::vector<GameOverLine> lines;
};
struct ShowMessage {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};
struct AskFile {
  FileDialogMode mode = FileDialogMode::Open;
  std::string pattern;
};
// The square typed for a blank; the question's state is the game it is placed in.
struct AskBlankSquare {};
struct AskRoster {
  Roster roster{};
};
struct AskOptions {
  GameOptions options;
};
// The Hint box: the advice, and whether the person plays it.
struct ShowHint {
  Hint hint;
};

using QuestionPayload =
    std::variant<AskCompany, AskShareOption, ShowMergerStatistics, AskTrade, AskChit, ShowGameOver,
                 ShowMessage, AskFile, AskBlankSquare, AskRoster, AskOptions, ShowHint>;

struct Question {
  std::uint64_t id = 0;
  int seat = 0;               // the player asked; 0 when no game is on
  std::uint64_t request = 0;  // the request it was asked in; 0 for a computer's turn
  QuestionPayload payload;
  std::shared_ptr<const GameState> state;  // the game as it stood when asked
};

// What comes back, by question: a company, a chit (int); a share option; a
// trade; Yes and the Hint's Play (bool); a file or a blank's square
// (optional string); a roster; options. Nothing (monostate) is the
// cancelled answer, and the only one of the boxes that only inform.
using Answer = std::variant<std::monostate, int, bool, ShareOption, TradeRequest,
                            std::optional<std::string>, Roster, GameOptions>;

}  // namespace ardovance
