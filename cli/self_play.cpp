/*
 * Runs a started game through its posted turns and reads turns, ranks and wealth from the state it
 * ends in; it also derives per-game seeds and checks rosters for play without a human.
 */
#include "self_play.h"

#include "engine/prices.h"
#include "engine/turns.h"

namespace ardovance::cli {

GameOutcome playOut(Game& game, TurnLoop& loop) {
  GameOutcome outcome;
  loop.untilHumanOrOver();
  const GameState& s = game.state;
  outcome.turns = s.turnsPlayed;
  outcome.rank = rankPlayers(s);
  // One slot more than the players, so that player p sits at wealth[p] and slot 0 stays unused.
  outcome.wealth.assign(s.playerCount + 1, 0.0);
  for (int p = 1; p <= s.playerCount; ++p) outcome.wealth[p] = wealth(s, p);
  return outcome;
}

std::uint64_t gameSeed(std::uint64_t base, std::uint64_t index) {
  // The + 1 keeps index 0 from handing mixSeed the bare base; the unsigned arithmetic wraps modulo
  // 2^64.
  return mixSeed(base + (index + 1) * 0x9e3779b97f4a7c15ULL);
}

std::string computerOnlyRefusal(const Roster& roster) {
  bool any = false;
  for (int line = 1; line <= maxPlayers; ++line) {
    if (roster[line].kind == PlayerKind::Human) {
      return "player " + std::to_string(line) + " (" + roster[line].name +
             ") is human; only computer players (dumb, smart or expert) can play here";
    }
    any = any || roster[line].kind != PlayerKind::None;
  }
  // An empty roster would give one human player.
  if (!any) return "no players: give at least one dumb, smart or expert player";
  return {};
}

}  // namespace ardovance::cli
