// `join`: one seat of a table on an ardovance-server, played from a script
// of run's actions or by a computer player, until the game ends.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "actions.h"
#include "computer/expert_search.h"

namespace ardovance::cli {

// The line could not be opened, or dropped, or the server spoke nonsense.
constexpr int exitLineLost = 4;

struct JoinSetup {
  std::string url;
  std::string code;   // a join code, for a seat not yet taken
  std::string token;  // or the seat's token, to come back
  std::vector<Action> actions;
  // The computer that plays the seat once the actions have run; none: the
  // tool leaves after them.
  std::optional<RosterLine> as;
  ExpertBudget budget;
  bool json = false;
  bool log = false;  // the computer turns' lines, as play prints them
  int connectSeconds = 10;
  // A line quiet this long is pinged; quiet as long again, it has dropped.
  int quietSeconds = 20;
};

// Plays the seat; the exit status. The ranking and the seat's token go to
// `out`, what went wrong to `err`.
int runJoin(const JoinSetup& setup, std::ostream& out, std::ostream& err);

}  // namespace ardovance::cli
