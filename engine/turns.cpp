#include "turns.h"

#include <limits>

#include "consistency.h"
#include "messages.h"
#include "money.h"
#include "new_game.h"
#include "prices.h"
#include "squares.h"
#include "undo.h"

namespace ardovance {

// Refusals shared by the game commands

void refuseNoGame(Game& game) {
  game.hooks->messageBox(EngineMessage::selectNewGame, EngineMessage::notInGame,
                         MessageIcon::Warning, MessageButtons::Ok);
}

void refuseComputerThinking(Game& game) {
  game.hooks->beep();
  game.hooks->messageBox(EngineMessage::computerIsThinking, EngineMessage::illegalCommand,
                         MessageIcon::Warning, MessageButtons::Ok);
}

bool humanMayAct(Game& game) {
  if (game.state.noGame) {
    refuseNoGame(game);
    return false;
  }
  if (game.state.current().isComputer) {
    refuseComputerThinking(game);
    return false;
  }
  return true;
}

bool handHasPlayableChit(const GameState& s) {
  const Player& player = s.current();
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    if (player.hand[i].inHand || player.hand[i].blocked) return true;
  }
  return false;
}

// End of turn

namespace {

int nextPlayer(const GameState& s) { return (s.currentPlayer % s.playerCount) + 1; }

// The game ends this many turns after the pool ran dry.
std::int32_t poolEmptyTurnLimit(const GameState& s) {
  return static_cast<std::int32_t>(s.options.chitsPerHand * 0.5 * s.playerCount);
}

void countUp(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

}  // namespace

// A hand with nothing to place or discard (the pool ran dry) may still end
// its turn; otherwise the game could never go on.
bool refuseEndBeforePlacing(Game& game) {
  const GameState& s = game.state;
  if (s.placedThisTurn || !handHasPlayableChit(s)) return false;
  game.hooks->messageBox(EngineMessage::mustPlaceOrDiscard, EngineMessage::cantEndTurn,
                         MessageIcon::Warning, MessageButtons::Ok);
  return true;
}

bool endTurn(Game& game) {
  GameState& s = game.state;
  if (s.noGame) {
    refuseNoGame(game);
    return false;
  }
  if (s.current().isComputer && s.computerThinking) {
    refuseComputerThinking(game);
    return false;
  }
  if (refuseEndBeforePlacing(game)) return false;

  Player& ending = s.current();
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    if (ending.hand[i].blocked) {
      ending.hand[i].blocked = false;
      ending.hand[i].inHand = true;
    }
  }
  s.placedThisTurn = false;
  s.chitsHidden = false;
  game.hooks->repaintHandArea();

  const int next = nextPlayer(s);
  if (s.humanChangePending && next == s.pendingHumanPlayer) {
    setPlayerKind(s, next, PlayerKind::Human);
    s.humanChangePending = false;
  }
  s.currentPlayer = next;
  if (s.options.payDividends) creditDividends(s, s.currentPlayer);
  game.hooks->drawPlayerPanel();

  Player& player = s.current();
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    if (!player.hand[i].inHand) drawChit(game, player.hand[i]);
  }
  blockChits(game, s.currentPlayer);

  // The counters stop at their largest value rather than wrap.
  if (s.pool.poolCount == 0) countUp(s.turnsSincePoolEmpty);
  // Counting only once the pool is empty: a threshold of 0 (one player, one
  // chit) would otherwise end the game at its first turn.
  if (boardFinished(s)) {
    finishGame(game);
  } else if (s.pool.poolCount == 0 && s.turnsSincePoolEmpty >= poolEmptyTurnLimit(s)) {
    finishGame(game);
  }
  countUp(s.turnsPlayed);

  if (s.current().isComputer && !s.noGame) postMessage(game, PostedMessage::ComputerTurn);
  game.hooks->updateMenus(s.placedThisTurn);
  game.hooks->setViewHideText(s.chitsHidden);
  game.hooks->refreshGraph();
  if (game.checkedEachStep) debugCheckConsistency(s, "an end of turn");
  return true;
}

// End of game

// A square tried as an unincorporated chit changes no answer below (the
// company tests skip unincorporated squares alike), so no trial code is
// needed on the board.
bool boardFinished(const GameState& s) {
  if (openCompanyCount(s.companies) != 1) return false;
  if (s.turnsPlayed <= s.boardSize() / 4) return false;

  auto live = [&](int c, int r) {
    return s.onBoard(c, r) && s.code(c, r) == emptySquare &&
           s.pool.squareStatus[c][r] != squareDiscarded;
  };
  // Could an empty live square, or it with an empty live neighbour that no
  // company touches either, still start a company?
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (!live(c, r) || adjoiningCompanyOf(s, c, r) != unincorporated) continue;
      if (canFound(s, c, r)) return false;
      for (const Offset o : neighbourOffsets) {
        const int nc = c + o.dc;
        const int nr = r + o.dr;
        if (live(nc, nr) && adjoiningCompanyOf(s, nc, nr) == unincorporated) return false;
      }
    }
  }
  return true;
}

std::vector<int> rankPlayers(const GameState& s) {
  std::vector<int> ranks(s.playerCount + 1, 0);
  for (int p = 1; p <= s.playerCount; ++p) {
    ranks[p] = 1;
    for (int q = 1; q <= s.playerCount; ++q) {
      if (q != p && wealth(s, q) > wealth(s, p)) ++ranks[p];
    }
  }
  return ranks;
}

void finishGame(Game& game) {
  GameState& s = game.state;
  const std::vector<int> ranks = rankPlayers(s);
  std::vector<GameOverLine> lines;
  for (int p = 1; p <= s.playerCount; ++p) {
    lines.push_back({s.players[p].name, ranks[p], shownMoney(wealth(s, p), cashWidth)});
  }
  game.hooks->gameOver(lines);
  stopGame(s);
  game.hooks->updateMenus(s.placedThisTurn);
  game.hooks->drawPlayerPanel();
}

// Discards and the hand

bool discardChit(Game& game) {
  GameState& s = game.state;
  if (!humanMayAct(game)) return false;
  if (s.placedThisTurn) {
    game.hooks->messageBox(EngineMessage::cannotDiscard, EngineMessage::alreadyPlacedOrDiscarded,
                           MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  const int slot =
      game.hooks->chooseChit(s.options.chitsPerHand, s.current().hand, ChitChooserMode::Discard);
  if (slot < 1 || slot > s.options.chitsPerHand) return false;
  Chit& chit = s.current().hand[slot];
  if (!chit.inHand && !chit.blocked) return false;  // the dialog never offers it

  UndoStep step(game);
  chit.inHand = false;
  chit.blocked = false;
  if (!chit.isBlank()) s.pool.squareStatus[chit.column()][chit.row()] = squareDiscarded;
  game.hooks->redrawHandChit(slot);
  if (s.options.hideChitsOnPlay) toggleChits(game);
  s.placedThisTurn = true;
  game.hooks->updateMenus(true);
  if (s.showDiscards && !chit.isBlank()) game.hooks->drawSquare(chit.column(), chit.row());
  game.hooks->drawPlayerPanel();
  step.done();
  return true;
}

void toggleChits(Game& game) {
  GameState& s = game.state;
  if (s.computerThinking) return;
  s.chitsHidden = !s.chitsHidden;
  game.hooks->updateMenus(s.placedThisTurn);
  game.hooks->repaintHandArea();
}

// Changes of player kind

int rosterLineOf(const GameState& s, int player) {
  int used = 0;
  for (int line = 1; line <= maxPlayers; ++line) {
    if (s.roster[line].kind != PlayerKind::None && ++used == player) return line;
  }
  return player;
}

void setPlayerKind(GameState& s, int player, PlayerKind kind) {
  s.players[player].kind = kind;
  s.players[player].isComputer = isComputerKind(kind);
  // The roster line too, so that the next game with the same options keeps
  // the change.
  s.roster[rosterLineOf(s, player)].kind = kind;
}

bool changeToComputer(Game& game) {
  GameState& s = game.state;
  // The command is offered only to a human who has not yet placed.
  if (s.noGame || s.current().isComputer || s.placedThisTurn) return false;
  if (s.options.blanksOn) {
    game.hooks->messageBox(EngineMessage::noComputerWithBlanks, EngineMessage::changeToComputer,
                           MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  setPlayerKind(s, s.currentPlayer, PlayerKind::Smart);
  s.allComputers = false;
  game.hooks->setViewHideText(s.chitsHidden);
  game.hooks->updateMenus(s.placedThisTurn);
  postMessage(game, PostedMessage::ComputerTurn);
  return true;
}

bool requestChangeToHuman(Game& game) {
  GameState& s = game.state;
  // Offered only on a computer's turn.
  if (s.noGame || !s.current().isComputer) return false;
  if (!game.hooks->messageBox(EngineMessage::humanNextTurn, EngineMessage::changeToHuman,
                              MessageIcon::None, MessageButtons::YesNo)) {
    return false;
  }
  s.humanChangePending = true;
  s.pendingHumanPlayer = s.currentPlayer;
  return true;
}

bool requestEndGame(Game& game) {
  GameState& s = game.state;
  if (!s.noGame && s.current().isComputer) {
    game.hooks->beep();
    if (game.hooks->messageBox(EngineMessage::wishToEndGame, EngineMessage::computerThinking,
                               MessageIcon::None, MessageButtons::YesNo)) {
      stopGame(s);
    }
    game.hooks->updateMenus(s.placedThisTurn);
    return false;
  }
  if (!s.noGame && !s.computerThinking) {
    game.hooks->beep();
    return game.hooks->messageBox(EngineMessage::sureToEndGame, EngineMessage::gameInProgress,
                                  MessageIcon::None, MessageButtons::YesNo);
  }
  return !s.computerThinking;
}

}  // namespace ardovance
