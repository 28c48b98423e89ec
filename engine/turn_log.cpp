/*
 * Describes a turn in one line by comparing three snapshots of the game. The difference from
 * `before` to `placed` gives the move and what it did to companies; the difference from `placed`
 * to `after` gives the trades. The snapshots must therefore be taken in that order around a single
 * player's turn.
 */
#include "turn_log.h"

#include <optional>
#include <utility>

namespace ardovance {

namespace {

// The square the placement played: the one square whose chit became played.
// A blank's hand entry need not name it, so it is read from the pool.
std::optional<std::pair<int, int>> playedSquare(const GameState& before, const GameState& placed) {
  for (int c = 0; c < placed.options.columnCount; ++c) {
    for (int r = 0; r < placed.options.rowCount; ++r) {
      if (placed.pool.squareStatus[c][r] == squarePlayed &&
          before.pool.squareStatus[c][r] != squarePlayed) {
        return std::make_pair(c, r);
      }
    }
  }
  // With no newly played square, describeTurn takes the used-up entry for a discard.
  return std::nullopt;
}

}  // namespace

std::string describeTurn(const GameState& before, const GameState& placed, const GameState& after) {
  const int p = before.currentPlayer;
  std::string line =
      "turn " + std::to_string(before.turnsPlayed + 1) + " " + before.players[p].name + ":";
  std::string move;

  // The one slot the placement or discard used up.
  for (int i = 1; i <= before.options.chitsPerHand; ++i) {
    const Chit& was = before.players[p].hand[i];
    const Chit& now = placed.players[p].hand[i];
    // A held-back chit counts as still present, so blocking or releasing one is not taken for the
    // move. `placed` must be captured before the used entry is refilled, or the move reads as a
    // pass.
    if (!(was.inHand || was.blocked) || now.inHand || now.blocked) continue;
    const bool blank = was.isBlank();
    const auto square = playedSquare(before, placed);
    if (!square) {
      move = " discards " + (blank ? std::string("blank") : chitName(was));
      break;
    }
    const auto [column, row] = *square;
    move = " places " + std::string(blank ? "blank on " : "") + squareName(column, row);
    // After a merger this is the company the square ended up in, named below as the survivor.
    const int code = placed.code(column, row);
    std::string founded;
    std::string merged;
    for (int k = 1; k <= companyCount; ++k) {
      const bool wasOpen = before.companies[k].open();
      const bool isOpen = placed.companies[k].open();
      if (!wasOpen && isOpen) founded += std::string(", founds ") + companyTable[k].shortName;
      if (wasOpen && !isOpen && isCompany(code)) {
        merged += std::string(", merges ") + companyTable[k].shortName + " into " +
                  companyTable[code].shortName;
      }
    }
    move += founded + merged;
    // Growth is reported only when nothing was founded or merged; a chit left unincorporated adds
    // no words.
    if (founded.empty() && merged.empty() && isCompany(code)) {
      move += std::string(", grows ") + companyTable[code].shortName;
    }
    break;
  }
  if (move.empty()) move = " passes";

  std::string trades;
  for (int k = 1; k <= companyCount; ++k) {
    // Measured from `placed`, so a founder's free shares are not listed as a purchase: 10 granted
    // and then 5 bought reads "buys 5".
    const int change = after.players[p].shares[k] - placed.players[p].shares[k];
    if (change == 0) continue;
    trades += trades.empty() ? "; " : ", ";
    trades += (change > 0 ? "buys " : "sells ") + std::to_string(change > 0 ? change : -change) +
              " " + companyTable[k].shortName;
  }
  return line + move + trades;
}

}  // namespace ardovance
