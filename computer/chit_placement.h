// The computer's half turn of placing: every usable chit gets a heuristic
// score, the best one above zero is placed through the same engine steps as a
// human's, and when none scores above zero the first usable or blocked chit
// is discarded instead. Dumb and Smart players score alike; a Dumb player
// then scales each score by a random factor.
#pragma once

#include "engine/game.h"
#include "nearest_rival.h"

namespace ardovance {

// Scoring constants
constexpr int loneChitScoreRange = 20;  // a lone chit scores 1..20
constexpr double notLeaderGrowthScore = -100.0;
constexpr double notLeaderMergerGain = -5.0;
constexpr double mergerGainWeight = 1.2;  // of an approach, in a growth score
constexpr double approachDistance = 4.0;
constexpr double foundingShareValue = 10.0 * 1.25;  // times the base price
constexpr double foundingWealthShare = 0.2;
constexpr int dumbFactorRange = 100;  // a Dumb factor is 0..99 hundredths

// What one share held adds to a growth score, by company tier.
double growthFactor(int company);

// True when the player holds shares of the company and strictly more than
// every other player.
bool soleLargestHolder(const GameState& state, int player, int company);

// The company the computer weighs a merger with (not always the one the
// merger itself takes first): of the square's four neighbours, in the order
// left, above, below, right, the last one holding a company other than
// `company`; 0 when there is none.
int weighedMergerPartner(const GameState& state, int column, int row, int company);

// Placement

// Places or discards one chit of the current player (see above). A hand
// with nothing to place or discard still counts as having placed, so the turn
// can end. No message runs while the chits are tried out.
void placeComputerChit(Game& game, RivalSearch search = nearestRival);

// Discards the chit of `slot` as a computer does: as a human's discard,
// without the hand toggle (a computer's hand is never shown).
void discardComputerChit(Game& game, int slot);

// Scores the chit in hand slot `slot` by trying it out on its square, which
// is empty again afterwards. Drawing must be suspended by the caller. The
// index, when given, must name the chit's square as a trial square.
double scoreChit(Game& game, int slot, RivalSearch search = nearestRival);
double scoreChit(Game& game, int slot, RivalSearch search, const RivalIndex& index);

// The cases of a score; the chit's square holds its trial code.
double mergerScore(const GameState& state, int player, const Chit& chit);
double mergerGain(const GameState& state, int player, int first, int second);
double foundingScore(const GameState& state);
double growthScore(Game& game, const Chit& chit, RivalSearch search, const RivalIndex& index);

}  // namespace ardovance
