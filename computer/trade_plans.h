// The ways an Expert may trade once it has placed, each turned into the
// plain trades a human could make in the trade dialog: sales first, then
// purchases, each within the holding, the cash and the share limit.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/game.h"

namespace ardovance {

enum class TradePlan : std::uint8_t {
  Smart,  // the Smart player's rebuild of its holdings
  Hold,   // no trade
  Yield,  // everything into the open companies paying the most per dollar
  Stake,  // the lead, or else second place, in the company a merger will likely absorb
};
// The Expert's own plans. Stake is the other seats' in its simulations: as
// one of its own it won no more games.
inline constexpr TradePlan tradePlans[] = {TradePlan::Smart, TradePlan::Hold, TradePlan::Yield};

// The open company that the board's next merger most likely absorbs, for a
// player: one the player's own hand can merge away first, then the one most
// empty squares would merge; the cheaper company of a merger square is the
// one absorbed. 0 when no empty square touches two companies.
int likelyAbsorbed(const GameState& state, int player);

const char* tradePlanName(TradePlan plan);

// The trades that carry out `plan` for the current player, who has placed.
// Each is a company and a count: more than 0 buys, less than 0 sells.
std::vector<TradeRequest> planTrades(const GameState& state, TradePlan plan);

// Carries the trades out through the engine's own trade, each checked again
// against the dialog's limits as it stands then (one that would break them
// is cut to fit).
void applyTrades(Game& game, const std::vector<TradeRequest>& trades);

// "buy 12 Imperial", "sell 5 Cube"; "no trade" for none.
std::string tradesText(const std::vector<TradeRequest>& trades);

}  // namespace ardovance
