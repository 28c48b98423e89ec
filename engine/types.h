// The shared vocabulary of the game: counts, square codes, player kinds and
// the small enums every subsystem speaks. Player, company, roster and hand
// slot indices are 1-based everywhere; board columns and rows are 0-based.
#pragma once

#include <cstdint>

namespace ardovance {

// Board limits
constexpr int maxColumns = 26;
constexpr int maxRows = 26;
constexpr int minColumns = 12;
constexpr int minRows = 12;

// Counts
constexpr int maxPlayers = 6;
constexpr int companyCount = 8;
constexpr int maxChitsPerHand = 14;
constexpr int minChitsPerHand = 1;
constexpr int maxNameLength = 30;

// Square codes: 0 empty, 1..8 a company, 9 a placed chit of no company.
constexpr int emptySquare = 0;
constexpr int unincorporated = 9;

// A blank chit reads letter 'A' and number -1 until it is placed.
constexpr char blankLetter = 'A';
constexpr int blankNumber = -1;

// Values of squareStatus in the chit pool.
constexpr std::uint8_t squarePlayed = 0;
constexpr std::uint8_t squareOpen = 1;
constexpr std::uint8_t squareDiscarded = 2;

// The largest company size that still raises the price.
constexpr int maxPricedSize = 45;

// Expert searches its moves (computer/expert_player.h); a saved game writes
// it as a Smart player's line with a 4 after it, so a reader that knows only
// the first four kinds loads it as Smart.
enum class PlayerKind : std::uint8_t { None = 0, Human = 1, Dumb = 2, Smart = 3, Expert = 4 };

// How hard an Expert searches. `First` is the reference Expert, kept playing
// as it always has so that each stronger one can be measured against it. A
// saved game keeps no level: every Expert loads as a Standard one.
enum class ExpertLevel : std::uint8_t { Standard = 0, Quick = 1, First = 2 };

enum class ShareOption : std::uint8_t { Sell = 0, Trade = 1, Keep = 2 };

enum class PriceTier : std::uint8_t { First = 1, Second = 2, Third = 3 };

constexpr bool isCompany(int code) { return code >= 1 && code <= companyCount; }
constexpr bool isComputerKind(PlayerKind kind) {
  return kind == PlayerKind::Dumb || kind == PlayerKind::Smart || kind == PlayerKind::Expert;
}

}  // namespace ardovance
