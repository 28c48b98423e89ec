/*
 * Gives a new state usable contents before any game starts, and supplies the company table and
 * square names. The constructor fills in coordinates, the default roster and company prices, with
 * each base price chosen by the tier in the table.
 */
#include "game_state.h"

namespace ardovance {

// Entry 0 is a filler that lets a company code index the table directly.
const std::array<CompanyInfo, companyCount + 1> companyTable = {{
    {PriceTier::First, "", "", ""},
    {PriceTier::First, "IMPERIAL", "Imperial", "Imperial Oil and Gas"},
    {PriceTier::First, "ROYAL", "Cube", "Colored Cube Oil Co."},
    {PriceTier::Second, "AMERICAN", "American", "American Natural Gas Co."},
    {PriceTier::Second, "ARABIAN", "Arabian", "Oil Arabia, Inc."},
    {PriceTier::Second, "TOWER", "Pyramid", "Pyramid Oil Co."},
    {PriceTier::Third, "SUPRA", "SupraCo", "SupraCo Fuel Resources"},
    {PriceTier::Third, "WEEMOCO", "Weemoco", "Weem Oil Refining"},
    {PriceTier::Third, "PURPLE", "Purple", "Purple Oil Company, Int."},
}};

PriceTier tierOf(int company) { return companyTable[company].tier; }

Roster defaultRoster() {
  Roster roster{};
  for (int line = 1; line <= maxPlayers; ++line) {
    // Lines from 3 on start as None but still get a name.
    roster[line].kind = line <= 2 ? PlayerKind::Human : PlayerKind::None;
    roster[line].name = "Player" + std::to_string(line);
  }
  return roster;
}

GameState::GameState() {
  // Covers the full arrays, not just the squares in use, so a larger board finds its coordinates
  // already set.
  for (int c = 0; c < maxColumns; ++c) {
    for (int r = 0; r < maxRows; ++r) {
      board[c][r].column = static_cast<std::uint8_t>(c);
      board[c][r].row = static_cast<std::uint8_t>(r);
    }
  }
  roster = defaultRoster();
  resetCompanies(*this);
}

void resetCompanies(GameState& state) {
  for (int k = 1; k <= companyCount; ++k) {
    Company& company = state.companies[k];
    company.dividend = 0.0;
    // A price of 0 is what makes Company::open() false.
    company.price = 0.0;
    switch (tierOf(k)) {
      case PriceTier::First:
        company.basePrice = 40.0;
        break;
      case PriceTier::Second:
        company.basePrice = 20.0;
        break;
      case PriceTier::Third:
        company.basePrice = 7.5;
        break;
    }
  }
}

std::string squareName(int column, int row) {
  return std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
}

std::string chitName(const Chit& chit) {
  // Tested first, since a blank has no square to name.
  if (chit.isBlank()) return "blank";
  return squareName(chit.column(), chit.row());
}

}  // namespace ardovance
