/*
 * Carries a chit from a player's request to its full effect on the board. The request functions
 * run through the refusals, open an UndoStep and hand over to placeChit, which gives the square a
 * company code, marks the square played and uses up the hand entry. After that resolveMergers has
 * the first say, and foundCompany acts only when it returns false. Everything works on the one
 * GameState, where a company counts as closed while its price is zero, so the price recomputation
 * must follow every change of the board.
 */
#include "placement.h"

#include <algorithm>
#include <cctype>

#include "consistency.h"
#include "mergers.h"
#include "messages.h"
#include "prices.h"
#include "squares.h"
#include "turns.h"
#include "undo.h"

namespace ardovance {

namespace {

constexpr int foundersShares = 10;

// Returns the lowest-numbered closed company, or 0 when all are open; company numbers start at 1,
// so 0 can't be mistaken for one.
int lowestClosedCompany(const GameState& s) {
  for (int k = 1; k <= companyCount; ++k) {
    if (s.companies[k].price <= 0.0) return k;
  }
  return 0;
}

bool isClosedCompany(const GameState& s, int k) {
  return isCompany(k) && s.companies[k].price <= 0.0;
}

}  // namespace

void placeChit(Game& game, int entry) {
  const Chit& chit = game.state.current().hand[entry];
  placeChit(game, entry, chit.column(), chit.row());
}

void placeChit(Game& game, int entry, int c, int r) {
  GameState& s = game.state;
  // Set before anything else changes; both request functions refuse a further placement while it
  // is true.
  s.placedThisTurn = true;
  game.hooks->updateMenus(true);
  // Absorbing here turns unincorporated neighbours over to an adjoining company at once.
  // foundCompany therefore finds such neighbours only when no priced company touched the square.
  const int code = adjoiningCompany(game, c, r, true);
  SetCompany(game, c, r, code);
  // The chit placed names the square; a dragged blank's entry does not, so
  // it is used up by hand.
  Chit placed;
  // Columns and rows count from 0 and chit numbers from 1: column 2, row 6 becomes C7.
  placed.letter = static_cast<char>('A' + c);
  placed.number = static_cast<std::int16_t>(r + 1);
  markSquarePlayed(game, placed);
  s.current().hand[entry].inHand = false;
  game.hooks->redrawHandChit(entry);
  // A computer's placement never hides the hand.
  if (s.options.hideChitsOnPlay && !s.current().isComputer) toggleChits(game);
  if (!resolveMergers(game, c, r, true)) foundCompany(game, c, r, true);
  if (game.checkedEachStep) debugCheckConsistency(s, "a placement");
}

// Looks left, above, below, then right. The first unincorporated neighbour settles which company
// is founded, and later ones simply join it. With act false, `founded` stays 0 and no square or
// holding changes, but the recomputation at the end still runs.
bool foundCompany(Game& game, int column, int row, bool act) {
  GameState& s = game.state;
  int founded = 0;
  bool result = false;
  for (const Offset o : neighbourOffsets) {
    const int c = column + o.dc;
    const int r = row + o.dr;
    if (!s.onBoard(c, r) || s.code(c, r) != unincorporated) continue;
    if (founded != 0) {
      SetCompany(game, c, r, founded);
      continue;
    }
    result = true;
    if (!act) continue;
    // With all eight companies open (a blank beside an unincorporated chit)
    // there is nothing to found: both squares stay unincorporated.
    const int fallback = lowestClosedCompany(s);
    if (fallback == 0) {
      result = false;
      break;
    }
    int chosen = 0;
    if (!s.current().isComputer) {
      chosen = game.hooks->chooseCompany(s.companies);
    } else if (s.current().kind == PlayerKind::Expert && game.expertChoices) {
      chosen = game.expertChoices->foundingCompany(s);
    } else {
      chosen = chooseFoundingCompany(s);
    }
    // A dialog closed without OK may name no closed company.
    if (!isClosedCompany(s, chosen)) chosen = fallback;
    // With room for only 4 more shares the founder gets 4 instead of 10.
    founded = chosen;
    // Never past what a holding (and the company's total) can count.
    s.current().shares[founded] += std::min(foundersShares, roomForShares(s, founded));
    SetCompany(game, c, r, founded);
    SetCompany(game, column, row, founded);
    // adjoiningCompany cleared this flag when it found no company to join, so it has to be set
    // again for recomputeCompanies to repaint the panel.
    s.companyPanelDirty = true;
  }
  // Until this runs the new company still has price 0 and reads as closed.
  recomputeCompanies(game);
  game.hooks->refreshGraph();
  return result;
}

// Without a share limit the lowest closed company is taken. With one, each closed company that
// passes a test replaces the previous choice, so the highest-numbered match wins. For a limit of
// 1000 the tests are more than 500 shares already held, cash above 600 times the base price, or
// wealth above about 667 times it.
int chooseFoundingCompany(const GameState& s) {
  int k = lowestClosedCompany(s);
  if (!s.options.shareLimitOn) return k;
  const Player& player = s.current();
  const std::int32_t limit = s.options.shareLimit;
  const double playerWealth = wealth(s, s.currentPlayer);
  for (int i = 1; i <= companyCount; ++i) {
    if (s.companies[i].price > 0.0) continue;
    const double base = s.companies[i].basePrice;
    if (player.shares[i] > limit / 2 || player.cash / base > (3.0 * limit) / 5.0 ||
        playerWealth / base > (2.0 * limit) / 3.0) {
      k = i;
    }
  }
  return k;
}

// Only the first five characters count, which also keeps the number to four digits at most. "
// C,12" skips the space, takes C, turns the comma into a space and reads 12. Three leading spaces
// count as nothing typed, even with a letter after them.
BlankSquareEntry parseBlankSquare(const GameState& state, const std::string& text) {
  std::string field = text.substr(0, 5);
  std::size_t at = 0;
  while (at < 3 && at < field.size() && field[at] == ' ') ++at;
  if (at >= 3 || at >= field.size()) return {};  // nothing typed: OK does nothing
  char letter = field[at];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  std::string rest = field.substr(at + 1);
  if (!rest.empty() && rest[0] == ',') rest[0] = ' ';
  // A signed decimal with leading spaces and zeros; anything after the digits
  // (a trailing space too) makes it read as 0.
  std::size_t i = 0;
  while (i < rest.size() && rest[i] == ' ') ++i;
  bool negative = false;
  if (i < rest.size() && (rest[i] == '-' || rest[i] == '+')) negative = rest[i++] == '-';
  long number = 0;
  const std::size_t digitsStart = i;
  while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) {
    number = number * 10 + (rest[i++] - '0');
  }
  if (i != rest.size() || i == digitsStart) number = 0;
  if (negative) number = -number;

  // With 9 columns the last letter is I.
  const char maxLetter = static_cast<char>('A' - 1 + state.options.columnCount);
  if (letter < 'A' || letter > maxLetter) return {std::nullopt, EngineMessage::letterInvalid};
  if (number < 1 || number > state.options.rowCount)
    return {std::nullopt, EngineMessage::numberOutOfRange};
  // The range checks above must come first, since letter and number index the table here.
  if (state.pool.squareStatus[letter - 'A'][number - 1] != squareOpen) {
    return {std::nullopt, EngineMessage::squareNotAvailable};
  }
  return {std::make_pair(letter, static_cast<int>(number)), {}};
}

bool requestPlaceChit(Game& game, int slot, const std::string& blankSquare) {
  return requestPlaceChit(game, slot, [&] { return std::optional<std::string>(blankSquare); });
}

bool requestPlaceChit(Game& game, int slot, const BlankSquareQuestion& askSquare) {
  GameState& s = game.state;
  if (!humanMayAct(game)) return false;
  if (slot < 1 || slot > s.options.chitsPerHand) return false;
  if (s.placedThisTurn) {
    game.hooks->messageBox(EngineMessage::alreadyPlaced, EngineMessage::cannotPlace,
                           MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  Chit& chit = s.current().hand[slot];
  if (!chit.inHand) {
    game.hooks->beep();
    return false;
  }
  if (chit.isBlank()) {
    const std::optional<std::string> typed = askSquare();
    if (!typed) return false;
    const BlankSquareEntry entry = parseBlankSquare(s, *typed);
    if (!entry.square) {
      if (!entry.error.empty()) {
        game.hooks->messageBox(entry.error, EngineMessage::improperEntry, MessageIcon::Warning,
                               MessageButtons::Ok);
      }
      return false;
    }
    // Opened only once nothing can refuse any more, and before the renaming, so that the blank's
    // change of letter and number falls inside the step.
    UndoStep step(game);
    chit.letter = entry.square->first;
    chit.number = static_cast<std::int16_t>(entry.square->second);
    placeChit(game, slot);
    step.done();
    return true;
  }
  UndoStep step(game);
  placeChit(game, slot);
  step.done();
  return true;
}

bool requestDropChit(Game& game, int slot, int column, int row) {
  GameState& s = game.state;
  if (s.noGame || s.placedThisTurn) return false;
  if (!humanMayAct(game)) return false;
  if (slot < 1 || slot > s.options.chitsPerHand) return false;
  Chit& chit = s.current().hand[slot];
  if (!chit.inHand) {
    game.hooks->beep();
    return false;
  }
  if (!s.onBoard(column, row)) return false;
  if (!chit.isBlank()) {
    if (chit.column() != column || chit.row() != row) return false;
  } else {
    // Only a played square refuses a drop, while parseBlankSquare demands an open one. The onBoard
    // check above keeps both indexes in range.
    if (s.pool.squareStatus[column][row] == squarePlayed) {
      game.hooks->messageBox(EngineMessage::squareOccupied, EngineMessage::blankPlacementMistake,
                             MessageIcon::Warning, MessageButtons::Ok);
      return false;
    }
  }
  UndoStep step(game);
  placeChit(game, slot, column, row);
  step.done();
  return true;
}

}  // namespace ardovance
