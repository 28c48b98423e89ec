// What a view asks of the session: data only, so that it may come from
// another thread now and from another program later. The session runs each
// in turn and tells the view when it is done.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine_hooks.h"
#include "engine/gestures.h"

namespace ardovance {

enum class RequestKind : std::uint8_t {
  NewGameSameOptions,
  NewGameNewOptions,
  Open,      // asks for the file
  OpenPath,  // `text` is the path
  // Open Recent: `text` is the path, and the game in progress is given up
  // only after the person agrees.
  OpenRecent,
  LoadText,  // `text` is a saved game, continued as a new one
  Save,
  DoubleClick,  // `target`
  DragStart,    // `slot`
  Drop,         // `slot` on `column`, `row`
  PlaceFromList,
  Discard,
  SellAll,
  EndTurn,
  ToggleChits,
  HideOnPlay,
  ShowDiscards,
  ChangeToComputer,
  ChangeToHuman,
  EndGame,  // the close query
  Undo,
  Redo,
  Hint,      // `target` is where Buy/Sell trades, for the hint's trades
  PlayHint,  // the same
  Run,       // tools and tests only: `run` on the session's thread
};

struct Request {
  RequestKind kind = RequestKind::EndTurn;
  int seat = 0;  // the player the request comes from; 0 for the view's own
  // The turn the view showed when the request was made: a request of a game
  // since gone, or of another person's turn, is dropped.
  std::optional<TurnStamp> givenIn;
  // The view showed a computer to move: once stale, it meets the refusal it
  // would have met then.
  bool computerToMove = false;
  // Whether the view had one of the session's questions open in front of the
  // person: the request reaches past that box, and only the close query may.
  // Unsaid, the session judges by whether it was asking when it arrived.
  std::optional<bool> overQuestion;
  DoubleClickTarget target;
  int slot = 0;
  int column = 0;
  int row = 0;
  std::string text;
  std::function<void(Game&)> run;
};

// A request's end, told to the view that made it.
struct RequestDone {
  std::uint64_t number = 0;
  RequestKind kind = RequestKind::EndTurn;
  bool ran = false;  // false: dropped as stale, or refused while a computer moved
  // What it did: a game opened or saved, a drag that may start, a close
  // query that lets the window close.
  bool success = false;
  std::string path;  // the file opened or saved
};

}  // namespace ardovance
