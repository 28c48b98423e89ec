// Helpers for the saved-game tests: where each item of a file stands, a file
// split into lines to edit, a folder of one's own, and the mid-game position
// of a large board that the round trips save and read back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/new_game.h"
#include "engine/prices.h"
#include "savegame/load_checks.h"
#include "savegame/saved_game.h"
#include "scripted/scripted_hooks.h"
#include "support/scenario.h"

namespace ardovance::testing {

// 0-based line numbers of the items of a file with these counts.
struct FileLayout {
  int columns = 15;
  int rows = 12;
  int chits = 5;
  int players = 2;

  explicit FileLayout(const GameState& s)
      : columns(s.options.columnCount),
        rows(s.options.rowCount),
        chits(s.options.chitsPerHand),
        players(s.playerCount) {}

  static constexpr int playerCount = 1;
  static constexpr int currentPlayer = 2;
  static constexpr int turnsPlayed = 3;
  static constexpr int columnCount = 5;
  static constexpr int rowCount = 6;
  static constexpr int chitsPerHand = 7;
  static constexpr int shareLimit = 9;

  int square(int c, int r) const { return 10 + c * (rows + 1) + r; }
  int playerBlock() const { return 3 + 4 * chits + 9; }
  int player(int p) const { return 10 + columns * (rows + 1) + (p - 1) * playerBlock(); }
  int name(int p) const { return player(p); }
  int isComputer(int p) const { return player(p) + 1; }
  int cash(int p) const { return player(p) + 2; }
  int letter(int p, int slot) const { return player(p) + 3 + 4 * (slot - 1); }
  int number(int p, int slot) const { return letter(p, slot) + 1; }
  int inHand(int p, int slot) const { return letter(p, slot) + 2; }
  int blocked(int p, int slot) const { return letter(p, slot) + 3; }
  int shares(int p, int company) const { return player(p) + 3 + 4 * chits + company - 1; }
  int status(int c, int r) const { return player(players + 1) + 2 * (c * rows + r); }
  int undrawn(int c, int r) const { return status(c, r) + 1; }
  int poolCount() const { return player(players + 1) + 2 * columns * rows; }
  int kind(int p) const { return poolCount() + p; }
  // Flags in file order: shareLimitOn, blanksOn, payDividends, noGame, ...
  int flag(int index) const { return poolCount() + players + 2 + index; }
  int lineCount() const { return flag(13); }
};

enum FlagLine {
  shareLimitOnFlag = 0,
  blanksOnFlag = 1,
  noGameFlag = 3,
  dragImageShownFlag = 5,
  drawingSuspendedFlag = 9,
  placedFlag = 12
};

inline std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempFolder {
  std::filesystem::path path;

  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "ardovance-test-XXXXXX").string();
    path = ::mkdtemp(name.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Counts the undrawn chits of the board, the most draws the pool can give.
inline int undrawnCount(const GameState& s) {
  int count = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) count += s.pool.undrawn[c][r] ? 1 : 0;
  }
  return count;
}

// Deals afresh every hand entry whose square the board already holds, so a
// laid board and the dealt hands agree.
inline void redealPlayedChits(Game& game) {
  GameState& s = game.state;
  for (int p = 1; p <= s.playerCount; ++p) {
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      Chit& chit = s.players[p].hand[i];
      while (!chit.isBlank() && s.code(chit.column(), chit.row()) != emptySquare) {
        drawChit(game, chit);
      }
    }
  }
}

// Six humans with 14 chits on a 26 x 26 board, well into a game: eight
// companies, unincorporated and discarded squares, blanks, used and blocked
// hand entries, holdings, cash with cents and every flag in use.
inline void layMidGame(Game& game) {
  GameState& s = game.state;
  game.random.seed(26);
  s.options = {14, 26, 26, 6000, false, 120, true, false, true, true};
  const char* names[] = {
      "", "Ann", "Bob Smith", "Carla", "Dmitri", "Eve", "A name of exactly thirty chars"};
  for (int line = 1; line <= maxPlayers; ++line) s.roster[line] = {PlayerKind::Human, names[line]};
  newGame(game);
  layBoard(
      s,
      {"11..22..33..44..55..66..77", "1...2...3...4...5...6...7.", "..........................",
       "888.U...U....U.....U......", "8........................U"},
      0, 3);
  for (const auto& [c, r] : {std::pair{5, 20}, std::pair{17, 2}}) {
    s.pool.squareStatus[c][r] = squareDiscarded;
    s.pool.undrawn[c][r] = false;
  }
  redealPlayedChits(game);

  for (int p = 1; p <= s.playerCount; ++p) {
    Player& player = s.players[p];
    player.cash = 1234.5 * p - 0.25;
    for (int k = 1; k <= companyCount; ++k) player.shares[k] = (p * 7 + k * 3) % 23;
  }
  Hand& hand = s.players[3].hand;
  hand[2] = Chit{blankLetter, blankNumber, true, false};
  hand[14] = Chit{blankLetter, blankNumber, false, false};  // a discarded blank
  hand[5].inHand = false;                                   // placed, not yet refilled
  s.players[5].hand[9].inHand = false;
  s.players[5].hand[9].blocked = true;
  s.players[6].hand[1] = Chit{blankLetter, blankNumber, true, false};

  s.currentPlayer = 4;
  s.turnsPlayed = 57;
  s.turnsSincePoolEmpty = 3;
  // Every blank in a hand (dealt, set above, or discarded) was a draw that
  // took no square.
  s.pool.poolCount = undrawnCount(s);
  for (int p = 1; p <= s.playerCount; ++p) {
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      s.pool.poolCount -= s.players[p].hand[i].isBlank() ? 1 : 0;
    }
  }
  s.placedThisTurn = true;
  s.chitsHidden = false;
  s.showDiscards = true;
  s.allComputers = false;
  s.dragImageShown = false;
  s.companyPanelDirty = false;
  recomputePrices(s);
}

// The whole game state as the file holds it, field by field.
inline void expectSameGame(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.playerCount, b.playerCount);
  EXPECT_EQ(a.currentPlayer, b.currentPlayer);
  EXPECT_EQ(a.turnsPlayed, b.turnsPlayed);
  EXPECT_EQ(a.turnsSincePoolEmpty, b.turnsSincePoolEmpty);
  const GameOptions& o = a.options;
  const GameOptions& p = b.options;
  EXPECT_EQ(o.columnCount, p.columnCount);
  EXPECT_EQ(o.rowCount, p.rowCount);
  EXPECT_EQ(o.chitsPerHand, p.chitsPerHand);
  EXPECT_EQ(o.startingCash, p.startingCash);
  EXPECT_EQ(o.shareLimit, p.shareLimit);
  EXPECT_EQ(o.shareLimitOn, p.shareLimitOn);
  EXPECT_EQ(o.blanksOn, p.blanksOn);
  EXPECT_EQ(o.payDividends, p.payDividends);
  EXPECT_EQ(o.hideChitsOnPlay, p.hideChitsOnPlay);
  EXPECT_EQ(o.extraOption, p.extraOption);
  for (int c = 0; c < o.columnCount; ++c) {
    for (int r = 0; r < o.rowCount; ++r) {
      SCOPED_TRACE(squareName(c, r));
      EXPECT_EQ(a.code(c, r), b.code(c, r));
      EXPECT_EQ(a.pool.squareStatus[c][r], b.pool.squareStatus[c][r]);
      EXPECT_EQ(a.pool.undrawn[c][r], b.pool.undrawn[c][r]);
    }
  }
  EXPECT_EQ(a.pool.poolCount, b.pool.poolCount);
  for (int n = 1; n <= a.playerCount; ++n) {
    SCOPED_TRACE("player " + std::to_string(n));
    const Player& x = a.players[n];
    const Player& y = b.players[n];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.isComputer, y.isComputer);
    EXPECT_EQ(x.cash, y.cash);
    for (int i = 1; i <= o.chitsPerHand; ++i) {
      EXPECT_EQ(x.hand[i].letter, y.hand[i].letter) << "slot " << i;
      EXPECT_EQ(x.hand[i].number, y.hand[i].number) << "slot " << i;
      EXPECT_EQ(x.hand[i].inHand, y.hand[i].inHand) << "slot " << i;
      EXPECT_EQ(x.hand[i].blocked, y.hand[i].blocked) << "slot " << i;
    }
    EXPECT_EQ(x.shares, y.shares);
    EXPECT_EQ(a.roster[n].kind, b.roster[n].kind);
    EXPECT_EQ(a.roster[n].name, b.roster[n].name);
  }
  EXPECT_EQ(a.noGame, b.noGame);
  EXPECT_EQ(a.companyPanelDirty, b.companyPanelDirty);
  EXPECT_EQ(a.dragImageShown, b.dragImageShown);
  EXPECT_EQ(a.chitsHidden, b.chitsHidden);
  EXPECT_EQ(a.drawingSuspended, b.drawingSuspended);
  EXPECT_EQ(a.showDiscards, b.showDiscards);
  EXPECT_EQ(a.allComputers, b.allComputers);
  EXPECT_EQ(a.placedThisTurn, b.placedThisTurn);
}

// The state a load must leave: a game fit to play, or no game at all.
inline void expectConsistent(const GameState& s, LoadResult result) {
  EXPECT_EQ(loadedGameFault(s), std::nullopt);
  if (result == LoadResult::Aborted) {
    EXPECT_TRUE(s.noGame);
  }
}

}  // namespace ardovance::testing
