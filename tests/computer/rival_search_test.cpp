#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "computer/nearest_rival.h"
#include "computer_table.h"
#include "engine/new_game.h"
#include "scripted/scripted_hooks.h"
#include "support/literal_nearest_rival.h"

namespace ardovance {
namespace {

using testing::ComputerTable;
using testing::literalNearestRival;
using testing::literalSearch;

// The sanitizers make the plain search many times slower.
#ifdef ARDOVANCE_SANITIZED
constexpr int workShare = 8;
#else
constexpr int workShare = 1;
#endif

std::string boardText(const GameState& s) {
  std::ostringstream out;
  for (int r = 0; r < s.options.rowCount; ++r) {
    for (int c = 0; c < s.options.columnCount; ++c) {
      const int code = s.code(c, r);
      out << (code == emptySquare ? '.' : code == unincorporated ? 'U' : char('0' + code));
    }
    out << '\n';
  }
  return out.str();
}

std::string describe(const RivalDistance& d) {
  return std::to_string(d.distance) + " to company " + std::to_string(d.rival);
}

// Both searches for every company on the board as it stands. Empty when they
// agree, else the first disagreement with the board.
std::string disagreement(Game& game) {
  const GameState& s = game.state;
  std::string found;
  for (int k = 1; k <= companyCount && found.empty(); ++k) {
    const RivalDistance plain = literalNearestRival(s, k);
    const RivalDistance fast = nearestRival(s, k);
    if (plain.distance != fast.distance || plain.rival != fast.rival) {
      found = "company " + std::to_string(k) + ": plain " + describe(plain) + ", fast " +
              describe(fast) + "\n" + boardText(s);
    }
  }
  return found;
}

// Chosen cases

TEST(RivalSearch, AgreesWithThePlainScanOnItsOddities) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int company;
    int distance2;
    int rival;
  };
  const Case cases[] = {
      {"the first pair within 2.0 ends the search", {"1.2", "1..", ".3."}, 1, 4, 2},
      {"within 2.0 the first rival met, not the nearest", {"2..", ".1.", ".3."}, 1, 2, 2},
      {"of equally near rivals the first met", {"1..4", "....", "....", "5..."}, 1, 9, 5},
      {"a later square of the company nearer",
       {"1....2", "......", "......", "......", "......", "1..3.."},
       1,
       9,
       3},
      {"7.0 itself is not nearer", {"2......3"}, 3, 49, 1},
      {"just inside 7.0", {"3......", "", "", "......2"}, 3, 45, 2},
      {"unincorporated chits are no rivals", {"1U...2"}, 1, 25, 2},
      {"corner squares at the far edges",
       {"", "", "", "", "", "", "", "", "..............2", "", "", "..............1"},
       1,
       9,
       2},
      {"a block of the company sees out from its edge",
       {"111.....", "111....6", "111....."},
       1,
       25,
       6},
      {"fewer than two open companies", {"33"}, 3, 49, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComputerTable t;
    t.board(c.rows);
    for (const RivalDistance found :
         {literalNearestRival(t.s, c.company), nearestRival(t.s, c.company)}) {
      EXPECT_EQ(found.distance, std::sqrt(double(c.distance2)));
      EXPECT_EQ(found.rival, c.rival);
    }
    EXPECT_EQ(disagreement(t.game), "");
  }
}

// The search is a question of the state alone: whatever the flags say, it
// lets no message run, redraws nothing and answers the same.
TEST(RivalSearch, LetsNoMessageRunAndChangesNothing) {
  ComputerTable t;
  testing::RecordingHooks hooks;
  t.game.hooks = &hooks;
  t.board({"1.....", "......", "...6.."});
  int pumps = 0;
  hooks.onPump = [&] { ++pumps; };
  for (const bool suspended : {false, true}) {
    t.s.drawingSuspended = suspended;
    const RivalDistance found = nearestRival(t.s, 1);
    EXPECT_EQ(found.rival, 6);
    EXPECT_EQ(found.distance, std::sqrt(13.0));
  }
  EXPECT_EQ(pumps, 0);
  EXPECT_EQ(hooks.panels, 0);
  EXPECT_TRUE(hooks.drawn.empty());
}

// An index made once serves searches while chits are tried out on its trial
// squares, and reads the board only at its first search.
TEST(RivalSearch, IndexFollowsItsTrialSquares) {
  struct Case {
    const char* name;
    int extraTrials;  // trial squares named before the one tried
  };
  const Case cases[] = {{"one trial square", 0}, {"more than a hand holds", maxChitsPerHand}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComputerTable t;
    t.board({"11.....", ".......", "......3", "6......"});
    RivalIndex index(t.s);
    // Laid after the index was made, yet before its first search.
    t.board({"11.....", ".......", "......3", "6...2.."});
    for (int i = 0; i < c.extraTrials; ++i) index.addTrialSquare(14, i % 12);
    const Chit tried = testing::chitAt("C2");
    index.addTrialSquare(tried.column(), tried.row());
    t.s.drawingSuspended = true;
    for (const int code : {emptySquare, unincorporated, 1, 2, 3, 6, emptySquare}) {
      SCOPED_TRACE(code);
      SetCompany(t.game, tried.column(), tried.row(), code);
      for (int k = 1; k <= companyCount; ++k) {
        const RivalDistance plain = literalNearestRival(t.s, k);
        const RivalDistance fast = nearestRival(t.s, k, index);
        EXPECT_EQ(fast.distance, plain.distance) << "company " << k;
        EXPECT_EQ(fast.rival, plain.rival) << "company " << k;
      }
    }
  }
}

// Two games searched by turns on one thread, their boards alike but for one
// square, or with fewer rows in use: each search sees its own board, never
// the other's, through a new index or one kept from before.
TEST(RivalSearch, AlternatingBoardsEachSeenAsTheyStand) {
  struct Case {
    const char* name;
    int column;
    int row;
    int firstRows;
    int secondRows;
    bool onBothBoards;  // the square, beyond the second board's rows
  };
  const Case cases[] = {{"first column", 0, 1, 12, 12, false},
                        {"last column in use", 14, 11, 12, 12, false},
                        {"a column beyond the other board's", 20, 3, 12, 12, false},
                        {"the last row", 7, 11, 12, 12, false},
                        {"fewer rows, the same squares", 7, 12, 13, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComputerTable one;
    ComputerTable two;
    // Company 3 two rows above the last of the first board.
    const std::vector<std::string> layout = {
        "11......", "........", ".......3", "6.......", "", "", "", "", "", "", ".......3"};
    one.board(layout);
    two.board(layout);
    if (c.column >= two.s.options.columnCount) two.s.options.columnCount = c.column + 1;
    one.s.options.rowCount = c.firstRows;
    two.s.options.rowCount = c.secondRows;
    two.s.board[c.column][c.row].company = 2;
    if (c.onBothBoards) one.s.board[c.column][c.row].company = 2;
    recomputePrices(one.s);
    recomputePrices(two.s);
    // An index of each game kept through the other's searches as well.
    const RivalIndex indexOne(one.s);
    const RivalIndex indexTwo(two.s);
    for (int round = 0; round < 3; ++round) {
      for (ComputerTable* t : {&one, &two, &one}) {
        const RivalIndex& kept = t == &one ? indexOne : indexTwo;
        for (int k = 1; k <= companyCount; ++k) {
          const RivalDistance plain = literalNearestRival(t->s, k);
          const RivalDistance fast = nearestRival(t->s, k, kept);
          ASSERT_EQ(fast.distance, plain.distance) << "company " << k << ", round " << round;
          ASSERT_EQ(fast.rival, plain.rival) << "company " << k << ", round " << round;
        }
        const std::string found = disagreement(t->game);
        ASSERT_EQ(found, "") << "round " << round;
      }
    }
  }
}

// Boards of every size

// Random boards: each size from 12 to 26 each way, from nearly empty to
// crowded, with companies scattered or in clumps, so that rivals lie at
// every distance and often none within 7.0.
TEST(RivalSearch, AgreesWithThePlainScanOnRandomBoards) {
  ComputerTable t;
  Random pick(2024);
  const int boards = 6000 / workShare;
  for (int b = 0; b < boards; ++b) {
    GameState& s = t.s;
    s.options.columnCount = minColumns + b % (maxColumns - minColumns + 1);
    s.options.rowCount = minRows + (b / 15) % (maxRows - minRows + 1);
    for (auto& column : s.board) {
      for (Square& square : column) square.company = emptySquare;
    }
    const int per1000 = 2 + pick.below(300);
    const bool clumps = pick.below(2) == 1;
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) {
        if (pick.below(1000) >= per1000) continue;
        const int code = pick.below(10) == 0 ? unincorporated : 1 + pick.below(companyCount);
        const int size = clumps ? 1 + pick.below(4) : 1;
        for (int dc = 0; dc < size && c + dc < s.options.columnCount; ++dc) {
          for (int dr = 0; dr < size && r + dr < s.options.rowCount; ++dr) {
            s.board[c + dc][r + dr].company = static_cast<std::uint8_t>(code);
          }
        }
      }
    }
    recomputePrices(s);
    const std::string found = disagreement(t.game);
    ASSERT_EQ(found, "") << "board " << b;
  }
}

// A search through an index that asks only for rivals nearer than a
// distance: exact where the plain scan finds one that near, and never
// nearer than that distance where it does not. Every limit a square root
// falls on or between, on random boards as above.
TEST(RivalSearch, IndexAskingOnlyForNearRivalsAnswersThemExactly) {
  const double limits[] = {1.0, 2.0, 2.5, 3.0, std::sqrt(8.0), std::sqrt(13.0), 4.0, 6.5, 7.0};
  ComputerTable t;
  Random pick(2031);
  const int boards = 1500 / workShare;
  for (int b = 0; b < boards; ++b) {
    GameState& s = t.s;
    s.options.columnCount = minColumns + pick.below(maxColumns - minColumns + 1);
    s.options.rowCount = minRows + pick.below(maxRows - minRows + 1);
    const int per1000 = 2 + pick.below(80);
    for (int c = 0; c < s.options.columnCount; ++c) {
      for (int r = 0; r < s.options.rowCount; ++r) {
        const bool placed = pick.below(1000) < per1000;
        s.board[c][r].company =
            static_cast<std::uint8_t>(placed ? 1 + pick.below(companyCount) : 0);
      }
    }
    recomputePrices(s);
    for (const double limit : limits) {
      const RivalIndex index(s, limit);
      for (int k = 1; k <= companyCount; ++k) {
        const RivalDistance plain = literalNearestRival(s, k);
        const RivalDistance fast = nearestRival(s, k, index);
        SCOPED_TRACE("board " + std::to_string(b) + ", limit " + std::to_string(limit) +
                     ", company " + std::to_string(k) + ": plain " + describe(plain) + ", fast " +
                     describe(fast) + "\n" + boardText(s));
        if (plain.distance < limit) {
          ASSERT_EQ(fast.distance, plain.distance);
          ASSERT_EQ(fast.rival, plain.rival);
        } else {
          ASSERT_GE(fast.distance, limit);
        }
      }
    }
  }
}

// The rival search the games below play with: the game's own, after both
// searches were asked on the very board the computer sees, trial codes
// included, the fast one through the computer's own index of the board.
struct Checked {
  long calls = 0;
  std::string fault;
};
Checked checked;

// An index that asks only for rivals nearer than some distance may be
// answered anything not nearer where none is.
RivalDistance checkedSearch(const GameState& s, int company, const RivalIndex& index) {
  const RivalDistance plain = literalNearestRival(s, company);
  const RivalDistance fast = nearestRival(s, company, index);
  ++checked.calls;
  const bool asked = plain.distance < index.nearerThan();
  const bool wrong = asked ? plain.distance != fast.distance || plain.rival != fast.rival
                           : fast.distance < index.nearerThan();
  if (wrong && checked.fault.empty()) {
    checked.fault = "company " + std::to_string(company) + ": plain " + describe(plain) +
                    ", fast " + describe(fast) + "\n" + boardText(s);
  }
  return nearestRival(s, company, index);
}

struct SelfPlay {
  GameOptions options;
  int players;
};

// Seats alternate between Smart and Dumb, the first seat changing with the
// seed.
void startGame(Game& game, const SelfPlay& setup, std::uint64_t seed) {
  game.random.seed(seed);
  game.state.options = setup.options;
  game.state.options.blanksOn = false;
  for (int line = 1; line <= maxPlayers; ++line) {
    PlayerKind kind = PlayerKind::None;
    if (line <= setup.players) kind = (line + seed) % 2 ? PlayerKind::Smart : PlayerKind::Dumb;
    game.state.roster[line] = {kind, "Cpu" + std::to_string(line)};
  }
  newGame(game);
}

// Every computer turn's searches, and every company after every turn, on
// games over every board size from 12 to 26 each way.
TEST(RivalSearch, AgreesWithThePlainScanOnEveryBoardOfSeededGames) {
  checked = {};
  long boards = 0;
  const int games = 30 / workShare;
  for (int g = 0; g < games; ++g) {
    SelfPlay setup;
    setup.options.columnCount = minColumns + g % 15;
    setup.options.rowCount = minRows + (g * 7) % 15;
    setup.options.chitsPerHand = 1 + (g * 5) % maxChitsPerHand;
    setup.options.shareLimitOn = g % 3 != 0;
    setup.players = 1 + g % maxPlayers;
    SCOPED_TRACE("game " + std::to_string(g));
    ScriptedHooks hooks;
    Game game(hooks);
    startGame(game, setup, 500 + g);
    std::string fault;
    long messages = 0;
    const long cap = 4L * (setup.options.columnCount * setup.options.rowCount) + 1000;
    hooks.posted.run(
        game,
        [&] {
          ++boards;
          if (fault.empty()) fault = disagreement(game);
          return !fault.empty() || !checked.fault.empty() || ++messages > cap;
        },
        checkedSearch);
    ASSERT_EQ(fault, "");
    ASSERT_EQ(checked.fault, "");
    EXPECT_TRUE(game.state.noGame);
  }
  // Thousands of boards between the turns, many more inside them.
  RecordProperty("boards", std::to_string(boards));
  RecordProperty("searches", std::to_string(checked.calls));
  EXPECT_GT(boards, 2000 / workShare);
  EXPECT_GT(checked.calls, boards);
}

// Whole games

// Everything play can change.
void expectSameGame(const GameState& a, const GameState& b) {
  EXPECT_EQ(boardText(a), boardText(b));
  EXPECT_EQ(a.turnsPlayed, b.turnsPlayed);
  EXPECT_EQ(a.currentPlayer, b.currentPlayer);
  EXPECT_EQ(a.noGame, b.noGame);
  EXPECT_EQ(a.pool.poolCount, b.pool.poolCount);
  EXPECT_EQ(a.pool.squareStatus, b.pool.squareStatus);
  for (int p = 1; p <= a.playerCount; ++p) {
    EXPECT_EQ(a.players[p].cash, b.players[p].cash) << "player " << p;
    EXPECT_EQ(a.players[p].shares, b.players[p].shares) << "player " << p;
    for (int i = 1; i <= a.options.chitsPerHand; ++i) {
      const Chit& x = a.players[p].hand[i];
      const Chit& y = b.players[p].hand[i];
      EXPECT_TRUE(x.letter == y.letter && x.number == y.number && x.inHand == y.inHand &&
                  x.blocked == y.blocked)
          << "player " << p << " slot " << i;
    }
  }
}

// The games of `ardovance-cli bench` (small, default and largest boards, one
// to six players, hands of 5, 14 and 3) played once with each search: every
// decision the same, so every final state is.
TEST(RivalSearch, SeededGamesPlayTheSameWithEitherSearch) {
  struct Board {
    int columns;
    int rows;
  };
  constexpr Board sizes[] = {{12, 12}, {15, 12}, {26, 26}};
  constexpr int chits[] = {5, 14, 3};
  int g = 0;
  for (const Board& size : sizes) {
    for (int players = 1; players <= maxPlayers; ++players, ++g) {
      SelfPlay setup;
      setup.options.columnCount = size.columns;
      setup.options.rowCount = size.rows;
      setup.options.chitsPerHand = chits[g % 3];
      setup.players = players;
      SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows) + ", " +
                   std::to_string(players) + " players");
      ScriptedHooks plainHooks;
      Game plain(plainHooks);
      startGame(plain, setup, 1000 + g);
      plainHooks.posted.run(plain, {}, literalSearch);
      ScriptedHooks fastHooks;
      Game fast(fastHooks);
      startGame(fast, setup, 1000 + g);
      fastHooks.posted.run(fast);
      ASSERT_TRUE(plain.state.noGame);
      ASSERT_GT(plain.state.turnsPlayed, 0);
      expectSameGame(plain.state, fast.state);
    }
  }
}

}  // namespace
}  // namespace ardovance
