// The guest's half of the table protocol, without Qt: what the server sends,
// read into the session's own types, so that a view of a remote table is fed
// as a view of a local session is fed (changed, ask, beep, finished); and
// what the guest asks, written as the server reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "protocol.h"
#include "seat_view.h"
#include "session/question.h"
#include "session/request.h"
#include "session/session_view.h"

namespace ardovance::server {

// The seat taken; `token` only after a join code, and only this once.
struct Welcome {
  std::string table;
  int seat = 0;
  std::string name;
  std::string token;
};
// The hello was refused (a wrong code or token, another version), or the
// server closes the line: the connection ends after it.
struct Refused {
  std::string reason;
};
struct Closing {
  std::string reason;
};
struct Beep {};

// The game as this seat sees it: see seatView below for what it holds.
struct SeatState {
  int seat = 0;
  Snapshot snapshot;  // its turns hold only their lines
  std::vector<SeatPresence> presence;
  int asking = 0;  // the seat whose question the table waits for, or 0
};
// A question of the rules to this seat, waiting for its answer. Its state is
// the last one read; `request` is unknown to a guest and left 0.
struct Asked {
  Question question;
};
// A result to be shown, needing no answer (merger statistics, the game's
// end, a message box): a question whose id is 0.
struct Notice {
  Question question;
};
// A request's end, or its refusal before it reached the game. An answer's
// refusal names its question instead of a request.
struct Outcome {
  std::int64_t id = 0;
  std::uint64_t question = 0;  // non-zero: an answer was rejected
  bool rejected = false;
  bool ran = false;
  bool success = false;
  std::string reason;
};

using ServerMessage =
    std::variant<Welcome, Refused, Closing, Beep, SeatState, Asked, Notice, Outcome>;

// What a seat may see of `full`: the whole table but the pool and every hand
// other than its own (empty chits), and nothing that only the program that
// runs the game keeps (view flags, pending changes). A hand's slot out of the
// hand shows empty, but for a chit held back for the turn. The roster is the players as they sit.
// Seat 0 sees no hand.
GameState seatView(const GameState& full, int seat);

// Reads the server's messages in order; a question's payload is filled from
// the last state read.
class GuestSide {
 public:
  // The message, or why it could not be read.
  std::variant<ServerMessage, std::string> read(std::string_view text);

  // The last state read, if any.
  const std::optional<SeatState>& last() const { return m_last; }
  // The turn to quote in a request: the last state's.
  TurnStamp turn() const;

 private:
  std::optional<SeatState> m_last;
};

Json helloWithCode(const std::string& code);
Json helloWithToken(const std::string& token);
// The request as readGuestMessage reads it back.
Json requestMessage(const GuestRequest& request);
// The guest's request for one of the window's requests that carries all it
// needs (a drop on a square, a double click on a hand chit, Sell All, End
// Turn, Undo, Redo); others first ask the guest's own dialog (which chit,
// what trade) and then make a request here directly.
std::optional<GuestRequest> guestRequestFor(const Request& request, const GameState& seen);
// The answer to `question`, or why `answer` is none it takes.
std::variant<Json, std::string> answerMessage(const Question& question, const Answer& answer);

}  // namespace ardovance::server
