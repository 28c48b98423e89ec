#include "turn_log.h"

namespace ardovance {

std::string describeTurn(const GameState& before, const GameState& placed, const GameState& after) {
  const int p = before.currentPlayer;
  std::string line =
      "turn " + std::to_string(before.turnsPlayed + 1) + " " + before.players[p].name + ":";
  std::string move;

  // The one slot the placement or discard used up.
  for (int i = 1; i <= before.options.chitsPerHand; ++i) {
    const Chit& was = before.players[p].hand[i];
    const Chit& now = placed.players[p].hand[i];
    if (!(was.inHand || was.blocked) || now.inHand || now.blocked) continue;
    const bool blank = was.isBlank();
    const bool discarded =
        blank ? now.isBlank()
              : placed.pool.squareStatus[now.column()][now.row()] == squareDiscarded;
    if (discarded) {
      move = " discards " + (blank ? std::string("blank") : chitName(now));
      break;
    }
    move = " places " + (blank ? "blank on " + chitName(now) : chitName(now));
    const int code = placed.code(now.column(), now.row());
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
    if (founded.empty() && merged.empty() && isCompany(code)) {
      move += std::string(", grows ") + companyTable[code].shortName;
    }
    break;
  }
  if (move.empty()) move = " passes";

  std::string trades;
  for (int k = 1; k <= companyCount; ++k) {
    const int change = after.players[p].shares[k] - placed.players[p].shares[k];
    if (change == 0) continue;
    trades += trades.empty() ? "; " : ", ";
    trades += (change > 0 ? "buys " : "sells ") + std::to_string(change > 0 ? change : -change) +
              " " + companyTable[k].shortName;
  }
  return line + move + trades;
}

}  // namespace ardovance
