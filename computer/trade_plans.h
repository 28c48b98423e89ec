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
};
inline constexpr TradePlan tradePlans[] = {TradePlan::Smart, TradePlan::Hold, TradePlan::Yield};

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
