// The one game state: board, chit pool, players, companies, roster, options,
// the flags that carry a turn and those of the window's view, the last held
// apart from the rest. It is a plain record, reset in place by a new game or
// a failed load; arrays indexed by player, company, roster line or
// hand slot are 1-based, so element 0 is unused.
#pragma once

#include <array>
#include <string>

#include "types.h"

namespace ardovance {

struct Square {
  std::uint8_t company = emptySquare;
  std::uint8_t column = 0;
  std::uint8_t row = 0;
};

// Indexed [column][row]; only the first columnCount x rowCount are in use.
using Board = std::array<std::array<Square, maxRows>, maxColumns>;

struct Chit {
  char letter = blankLetter;
  std::int16_t number = 0;
  bool inHand = false;
  bool blocked = false;
  double score = 0.0;  // the computer's placement score; never saved

  bool operator==(const Chit&) const = default;
  bool isBlank() const { return number == blankNumber; }
  int column() const { return letter - 'A'; }
  int row() const { return number - 1; }
};

using Hand = std::array<Chit, maxChitsPerHand + 1>;

struct Player {
  std::string name;
  // Kept with the player so that its level, a change to human and the saved
  // game describe this player even when a None roster line came before it.
  PlayerKind kind = PlayerKind::Human;
  ExpertLevel expertLevel = ExpertLevel::Standard;  // of an Expert, or the hint's search
  bool isComputer = false;
  double cash = 0.0;
  Hand hand{};
  std::array<std::int32_t, companyCount + 1> shares{};
};

struct RosterLine {
  PlayerKind kind = PlayerKind::None;
  std::string name;
  ExpertLevel expertLevel = ExpertLevel::Standard;
};

struct Company {
  double dividend = 0.0;
  double price = 0.0;
  double basePrice = 0.0;

  bool open() const { return price > 0.0; }
};

using Companies = std::array<Company, companyCount + 1>;

struct CompanyInfo {
  PriceTier tier;
  const char* bitmap;
  const char* shortName;
  const char* longName;
};

// The fixed company table, index 1..8 (entry 0 is unused).
extern const std::array<CompanyInfo, companyCount + 1> companyTable;

PriceTier tierOf(int company);

struct GameOptions {
  std::int32_t chitsPerHand = 5;
  std::int32_t columnCount = 15;
  std::int32_t rowCount = 12;
  std::int32_t startingCash = 2500;
  bool shareLimitOn = true;
  std::int32_t shareLimit = 1500;
  bool blanksOn = true;
  bool payDividends = true;
  bool hideChitsOnPlay = false;
  bool extraOption = false;

  bool operator==(const GameOptions&) const = default;
};

struct ChitPool {
  std::int32_t poolCount = 0;
  // Indexed [letter - 'A'][number - 1].
  std::array<std::array<bool, maxRows>, maxColumns> undrawn{};
  std::array<std::array<std::uint8_t, maxRows>, maxColumns> squareStatus{};
};

using Roster = std::array<RosterLine, maxPlayers + 1>;

// What the rules change as a game is played: the board, the pool, the
// players, the companies, the roster and the flags that carry a turn. A step
// of a person's turn changes this and nothing else of the game, so Undo
// keeps exactly this part and never more.
struct RulesState {
  Board board{};
  ChitPool pool;
  std::array<Player, maxPlayers + 1> players{};
  Companies companies{};
  Roster roster{};

  std::int32_t playerCount = 2;
  std::int32_t currentPlayer = 1;
  std::int32_t turnsPlayed = 0;
  std::int32_t turnsSincePoolEmpty = 0;

  bool noGame = true;
  bool placedThisTurn = false;
  bool allComputers = false;
  bool humanChangePending = false;
  std::int32_t pendingHumanPlayer = 0;
};

// The flags that only describe the window's view of the game. They are saved
// with it, and the rules may set them (a hand is hidden for a computer's
// turn), but they decide no outcome of play: Undo leaves them as they are.
struct ViewFlags {
  bool chitsHidden = true;         // the current hand is not shown
  bool showDiscards = false;       // discarded squares are drawn as such
  bool dragImageShown = false;     // a dragged chit's image is on screen
  bool companyPanelDirty = false;  // the company panel is behind the companies
  bool drawingSuspended = false;   // squares are not painted
};

struct GameState : RulesState, ViewFlags {
  // Fixed for a game, but for Hide Chits After Placement, which a player
  // turns on and off as a choice about the view; so Undo never takes an
  // option back.
  GameOptions options;

  // The running program's own, never saved, and no step's to take back.
  bool optionsJustChanged = false;
  bool computerThinking = false;
  // Which game this is: changed by every new game, every load that replaces
  // the game (read or failed) and every reset to the idle state, so that a
  // turn message or a computer turn of an older game knows it is stale.
  std::uint32_t gameSerial = 0;

  GameState();

  Square& square(int column, int row) { return board[column][row]; }
  const Square& square(int column, int row) const { return board[column][row]; }
  int code(int column, int row) const { return board[column][row].company; }
  bool onBoard(int column, int row) const {
    return column >= 0 && column < options.columnCount && row >= 0 && row < options.rowCount;
  }
  Player& current() { return players[currentPlayer]; }
  const Player& current() const { return players[currentPlayer]; }
  int boardSize() const { return options.columnCount * options.rowCount; }
};

Roster defaultRoster();

// Sets dividend and price of all eight companies to 0 and the base prices of
// the three tiers.
void resetCompanies(GameState& state);

// Square name such as "C7" for column 2, row 6.
std::string squareName(int column, int row);

// The chit's square name, or "blank".
std::string chitName(const Chit& chit);

}  // namespace ardovance
