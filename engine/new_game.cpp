/*
 * Builds a game from the options and the roster: the pool is filled, the companies reset and the
 * board emptied before the players are dealt their hands, because dealing takes from the pool.
 * newGame puts the turn state back to its start around that build and posts the first turn when a
 * computer opens. resetToIdle uses the same build but leaves the state marked as having no game.
 */
#include "new_game.h"

#include <optional>

#include "messages.h"
#include "prices.h"

namespace ardovance {

namespace {

constexpr int blankOdds = 80;
constexpr int blankDraw = 2;

bool anySquareDrawable(const GameState& s) {
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (s.pool.undrawn[c][r]) return true;
    }
  }
  return false;
}

// Nothing when the pool's count promises a chit that no square can give:
// the pool is then truly empty, and the search below would never end.
std::optional<Chit> drawFromPool(Game& game) {
  GameState& s = game.state;
  Chit chit;
  // A blank lowers poolCount without using up a square, so the count can reach zero while some
  // squares are still undrawn.
  if (s.options.blanksOn && game.random.below(blankOdds) == blankDraw) {
    chit.letter = blankLetter;
    chit.number = blankNumber;
  } else {
    if (!anySquareDrawable(s)) {
      // With the count at zero, later calls to drawChit and dealHand stop at their first test.
      s.pool.poolCount = 0;
      return std::nullopt;
    }
    int letter = 0;
    int number = 0;
    // Picks at random until it meets an undrawn square; this can end because the check above found
    // one within the same bounds. Letter 2 with number 5 tests undrawn[2][4] and becomes chit C5.
    do {
      letter = game.random.below(s.options.columnCount);
      number = 1 + game.random.below(s.options.rowCount);
    } while (!s.pool.undrawn[letter][number - 1]);
    s.pool.undrawn[letter][number - 1] = false;
    chit.letter = static_cast<char>('A' + letter);
    chit.number = static_cast<std::int16_t>(number);
  }
  chit.inHand = true;
  chit.blocked = false;
  --s.pool.poolCount;
  return chit;
}

}  // namespace

// The marks cover every column up to maxColumns, but the count covers the board alone: 12 columns
// by 12 rows give 144. Draws stay below columnCount, so the extra columns are never drawn.
void fillPool(GameState& state) {
  for (int letter = 0; letter < maxColumns; ++letter) {
    for (int number = 1; number <= state.options.rowCount; ++number) {
      state.pool.undrawn[letter][number - 1] = true;
      state.pool.squareStatus[letter][number - 1] = squareOpen;
    }
  }
  state.pool.poolCount = state.options.columnCount * state.options.rowCount;
}

void clearBoard(GameState& state) {
  for (int c = 0; c < state.options.columnCount; ++c) {
    for (int r = 0; r < state.options.rowCount; ++r) state.board[c][r].company = emptySquare;
  }
}

// When nothing can be drawn, the slot keeps the chit it had.
void drawChit(Game& game, Chit& slot) {
  if (game.state.pool.poolCount <= 0) return;
  if (auto chit = drawFromPool(game)) slot = *chit;
}

// Hand slots count from 1. If the pool runs out, the remaining slots are left as they were, which
// is why createPlayers passes in a fresh Hand.
void dealHand(Game& game, Hand& hand) {
  game.random.reseed();
  if (game.state.pool.poolCount <= 0) return;
  for (int i = 1; i <= game.state.options.chitsPerHand; ++i) {
    // The pool of a new game always outlasts six hands of 14; a reset from a
    // hand-made state may not, so stop rather than draw from nothing.
    if (game.state.pool.poolCount <= 0) break;
    auto chit = drawFromPool(game);
    if (!chit) break;
    hand[i] = *chit;
  }
}

void createPlayers(Game& game) {
  GameState& s = game.state;
  auto build = [&](Player& player, const RosterLine& line) {
    player.name = line.name;
    player.kind = line.kind;
    player.expertLevel = line.expertLevel;
    player.isComputer = isComputerKind(line.kind);
    player.cash = static_cast<double>(s.options.startingCash);
    player.hand = Hand{};
    dealHand(game, player.hand);
    player.shares.fill(0);
  };
  s.playerCount = 0;
  for (int line = 1; line <= maxPlayers; ++line) {
    if (s.roster[line].kind == PlayerKind::None) continue;
    ++s.playerCount;
    build(s.players[s.playerCount], s.roster[line]);
  }
  // An empty roster still yields one human. The roster line is changed too, so a later rebuild
  // finds that player in the ordinary way.
  if (s.playerCount == 0) {
    s.playerCount = 1;
    s.roster[1].kind = PlayerKind::Human;
    build(s.players[1], s.roster[1]);
  }
}

namespace {

// May be run again on a game already dealt: the pool is refilled and every hand replaced, so no
// chit of the earlier deal stays drawn.
void rebuild(Game& game) {
  fillPool(game.state);
  resetCompanies(game.state);
  clearBoard(game.state);
  createPlayers(game);
}

}  // namespace

void newGame(Game& game) {
  GameState& s = game.state;
  beginGameSerial(s);
  s.optionsJustChanged = false;
  s.dragImageShown = false;
  s.chitsHidden = false;
  s.placedThisTurn = false;
  s.currentPlayer = 1;
  s.turnsPlayed = 0;
  s.turnsSincePoolEmpty = 0;
  // A change to human asked in the last game must not turn a player of this one.
  s.humanChangePending = false;
  s.pendingHumanPlayer = 0;
  rebuild(game);
  s.noGame = false;
  game.hooks->updateMenus(s.placedThisTurn);

  bool anyComputer = false;
  bool everyComputer = true;
  for (int p = 1; p <= s.playerCount; ++p) {
    anyComputer = anyComputer || s.players[p].isComputer;
    everyComputer = everyComputer && s.players[p].isComputer;
  }
  // The hands just dealt may already hold blanks, so turning the option off is not enough and
  // everything is dealt again. The roster is the same, so the two flags found above still hold.
  if (anyComputer && s.options.blanksOn) {
    game.hooks->messageBox(EngineMessage::noBlanksWithComputers,
                           EngineMessage::blankOptionCancelled, MessageIcon::Warning,
                           MessageButtons::Ok);
    s.options.blanksOn = false;
    rebuild(game);
  }
  s.allComputers = everyComputer;
  if (s.players[1].isComputer) s.chitsHidden = true;
  s.drawingSuspended = false;
  game.hooks->recalcLayout();
  // Posted last, once the flags are set and the layout is recalculated.
  if (s.players[1].isComputer) postMessage(game, PostedMessage::ComputerTurn);
}

bool confirmOptionsChange(Game& game) {
  if (game.state.noGame) return true;
  return game.hooks->messageBox(EngineMessage::startsNewGame, EngineMessage::options,
                                MessageIcon::Information, MessageButtons::YesNo);
}

// Stores the options without rebuilding: the board, pool and hands keep their contents until
// newGame or resetToIdle runs.
void optionsAccepted(Game& game, const GameOptions& options) {
  game.state.options = options;
  game.state.dragImageShown = false;
  game.state.placedThisTurn = false;
  game.state.optionsJustChanged = true;
}

void resetToIdle(Game& game) {
  beginGameSerial(game.state);
  game.state.noGame = true;
  rebuild(game);
}

}  // namespace ardovance
