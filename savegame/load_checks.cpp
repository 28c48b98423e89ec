#include "load_checks.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/consistency.h"
#include "engine/prices.h"
#include "engine/squares.h"

namespace ardovance {

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr double largestCash = 1e300;

std::optional<std::string> playerFault(const GameState& s, int p) {
  const Player& player = s.players[p];
  const std::string who = "player " + std::to_string(p);
  // Share counts are truncated from cash; a cash that is not a number has none.
  if (!std::isfinite(player.cash)) return who + ": cash is not a finite number";
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    const Chit& chit = player.hand[i];
    const std::string slot = who + " chit " + std::to_string(i);
    if (chit.inHand && chit.blocked) return slot + ": both in hand and blocked";
    // A computer player has no way to place a blank.
    if (player.isComputer && chit.isBlank() && (chit.inHand || chit.blocked)) {
      return slot + ": a computer player holds a blank";
    }
    if (!s.options.blanksOn && chit.isBlank() && (chit.inHand || chit.blocked)) {
      return slot + ": holds a blank with blank pieces off";
    }
  }
  return std::nullopt;
}

// Every chit in a hand or held back is one drawn from the pool for a square
// still free, and no two hands share one: placing it marks its square, and a
// copy or a stale square would split or overwrite a company.
std::optional<std::string> chitsFault(const GameState& s) {
  std::array<std::array<bool, maxRows>, maxColumns> held{};
  for (int p = 1; p <= s.playerCount; ++p) {
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      const Chit& chit = s.players[p].hand[i];
      if (chit.isBlank() || !(chit.inHand || chit.blocked)) continue;
      const std::string slot = "player " + std::to_string(p) + " chit " + std::to_string(i);
      const int c = chit.column();
      const int r = chit.row();
      if (!s.onBoard(c, r)) return slot + ": names no square of the board";
      if (s.code(c, r) != emptySquare) return slot + ": held for a square already played";
      if (s.pool.undrawn[c][r]) return slot + ": held and still in the pool";
      if (s.pool.squareStatus[c][r] != squareOpen) return slot + ": held for a closed square";
      if (held[c][r]) return slot + ": held twice";
      held[c][r] = true;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> loadedGameFault(const GameState& s) {
  // Far beyond any fortune play makes, with room for every sum play adds to
  // it and for the rounding of the ten decimals it is saved with; even a
  // game that is over is saved again.
  for (int p = 1; p <= s.playerCount; ++p) {
    if (std::abs(s.players[p].cash) > largestCash) {
      return "player " + std::to_string(p) + ": cash too large to play with";
    }
  }
  // No other rule runs on a game that is over or never began: New Game
  // rebuilds all of it.
  if (s.noGame) return std::nullopt;
  if (s.currentPlayer > s.playerCount) return "current player beyond the player count";
  // The counters only count up from 0 (and stop at their largest value); a
  // negative one would hold the end of the game off for 2^31 turns.
  if (s.turnsPlayed < 0 || s.turnsSincePoolEmpty < 0) return "turn counter below zero";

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

  if (auto fault = chitsFault(s)) return fault;

  // A draw searches for an undrawn square until it finds one: there must be
  // one for every draw left, and each must still be free to play. Only a
  // blank draws without taking a square's chit.
  std::int32_t undrawn = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (!s.pool.undrawn[c][r]) continue;
      if (s.code(c, r) != emptySquare) return "undrawn chit of a square already played";
      if (s.pool.squareStatus[c][r] != squareOpen) return "undrawn chit of a closed square";
      ++undrawn;
    }
  }
  // Each blank in a hand lowered the count when drawn, and may yet take an
  // undrawn square without lowering it again.
  std::int32_t blanksHeld = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      const Chit& chit = s.players[p].hand[i];
      if (chit.isBlank() && (chit.inHand || chit.blocked)) ++blanksHeld;
    }
  }
  if (s.pool.poolCount > undrawn - blanksHeld) return "more draws left than undrawn chits";
  if (!s.options.blanksOn && s.pool.poolCount != undrawn) {
    return "fewer draws left than undrawn chits";
  }

  // What the tests ask of every position play reaches, prices from the
  // board as the load will set them.
  GameState priced = s;
  recomputePrices(priced);
  if (auto fault = checkConsistency(priced)) return "inconsistent game: " + *fault;
  return std::nullopt;
}

}  // namespace ardovance
