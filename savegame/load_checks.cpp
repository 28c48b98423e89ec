#include "load_checks.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/squares.h"

namespace ardovance {

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

std::optional<std::string> playerFault(const GameState& s, int p) {
  const Player& player = s.players[p];
  const std::string who = "player " + std::to_string(p);
  // Share counts are truncated from cash; a cash that is not a number has none.
  if (!std::isfinite(player.cash)) return who + ": cash is not a finite number";
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    const Chit& chit = player.hand[i];
    const std::string slot = who + " chit " + std::to_string(i);
    if (chit.inHand && chit.blocked) return slot + ": both in hand and blocked";
    if (chit.inHand && !chit.isBlank() && !s.onBoard(chit.column(), chit.row())) {
      return slot + ": names no square of the board";
    }
    // Placing a held chit on a square already played would overwrite it.
    if (chit.inHand && !chit.isBlank() && s.code(chit.column(), chit.row()) != emptySquare) {
      return slot + ": held for a square already played";
    }
    // A computer player has no way to place a blank; and blanks are drawn
    // only while blank pieces are on, which changes only at a new game.
    if (player.isComputer && chit.isBlank() && (chit.inHand || chit.blocked)) {
      return slot + ": a computer player holds a blank";
    }
    if (!s.options.blanksOn && chit.isBlank() && (chit.inHand || chit.blocked)) {
      return slot + ": holds a blank with blank pieces off";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> loadedGameFault(const GameState& s) {
  // No rule runs on a game that is over or never began: New Game rebuilds
  // all of it.
  if (s.noGame) return std::nullopt;
  if (s.currentPlayer > s.playerCount) return "current player beyond the player count";
  // Every end of turn counts on; the counters must leave room for it.
  if (s.turnsPlayed == int32Max || s.turnsSincePoolEmpty == int32Max) {
    return "turn counter at its largest value";
  }

  bool anyComputer = false;
  for (int p = 1; p <= s.playerCount; ++p) {
    if (auto fault = playerFault(s, p)) return fault;
    anyComputer = anyComputer || s.players[p].isComputer;
  }
  // A refill would deal a blank to a computer player.
  if (anyComputer && s.options.blanksOn) return "blank pieces on with a computer player";

  for (int k = 1; k <= companyCount; ++k) {
    std::int64_t held = 0;
    for (int p = 1; p <= s.playerCount; ++p) held += s.players[p].shares[k];
    if (held > int32Max) return "shares held in company " + std::to_string(k) + " overflow";
    if (!isOneGroup(s, k)) return "company " + std::to_string(k) + " is not one group";
  }

  // A draw searches for an undrawn square until it finds one: there must be
  // one for every draw left, and each must still be free to play.
  std::int32_t undrawn = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (!s.pool.undrawn[c][r]) continue;
      if (s.code(c, r) != emptySquare) return "undrawn chit of a square already played";
      ++undrawn;
    }
  }
  if (s.pool.poolCount > undrawn) return "more draws left than undrawn chits";
  return std::nullopt;
}

}  // namespace ardovance
