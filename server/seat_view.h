// What one seat may see, the only place where the server's messages are
// made from the game: the board, the companies, every player's cash and
// shares, and the hand of that seat alone. Nothing else of a hand, of the
// pool's order or of the random source ever leaves here.
#pragma once

#include <string>
#include <vector>

#include "protocol.h"
#include "session/question.h"
#include "session/session_view.h"

namespace ardovance::server {

// How a seat's player is shown beside the game.
struct SeatPresence {
  int seat = 0;
  bool person = false;
  bool connected = false;
  bool away = false;  // past the grace time: a computer answers for the seat
};

// The "state" message for `seat` (0 for a watcher, who sees no hand);
// `asking` names the seat whose question the table waits for (0 for none).
Json seatStateMessage(const Snapshot& snapshot, int seat, const std::vector<SeatPresence>& presence,
                      int asking = 0);

// A question of the rules for its own seat, with what that seat may see.
Json questionMessage(const Question& question);
// A result every player sees: merger statistics, the game's end.
Json noticeMessage(const Question& question);

// "person" for a human, else the command line's name of the kind.
std::string seatKindName(PlayerKind kind, ExpertLevel level);

}  // namespace ardovance::server
