#include "engine/board_masks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine_hooks.h"
#include "engine/game.h"
#include "engine/prices.h"
#include "engine/random.h"

namespace ardovance {
namespace {

// The masks of `state` read square by square; empty when the thread's copy
// agrees, else the first difference.
std::string maskFault(const GameState& s, const BoardMasks& m) {
  const int columns = s.options.columnCount;
  const int rows = s.options.rowCount;
  std::array<int, unincorporated + 1> count{};
  for (int k = 0; k <= unincorporated; ++k) {
    std::uint32_t columnsOf = 0;
    for (int i = 0; i < static_cast<int>(m.own[k].size()); ++i) {
      const int c = i - maskPadding;
      RowMask own = 0;
      RowMask rival = 0;
      for (int r = 0; c >= 0 && c < columns && r < rows; ++r) {
        const int code = s.code(c, r);
        own |= code == k ? RowMask{1} << r : 0;
        rival |= isCompany(code) && code != k ? RowMask{1} << r : 0;
        count[k] += code == k;
      }
      if (m.own[k][i] != own || m.rival[k][i] != rival) {
        return "code " + std::to_string(k) + ", column " + std::to_string(c);
      }
      if (own != 0) columnsOf |= std::uint32_t{1} << c;
    }
    if (m.columnsOf[k] != columnsOf) return "columns of code " + std::to_string(k);
    if (m.count[k] != count[k]) return "count of code " + std::to_string(k);
  }
  const auto sizes = companySizes(s);
  for (int k = 1; k <= companyCount; ++k) {
    if (sizes[k] != std::min(count[k], maxPricedSize)) return "size of " + std::to_string(k);
  }
  return {};
}

void scatter(GameState& s, Random& pick, int squares) {
  for (int n = 0; n < squares; ++n) {
    // Now and then a code past 9, which no mask counts, or a square below
    // or beside the board in use, which none reads.
    const int c = pick.below(maxColumns);
    const int r = pick.below(maxRows);
    const int roll = pick.below(20);
    s.board[c][r].company = static_cast<std::uint8_t>(roll == 0 ? 10 + pick.below(240) : roll % 10);
  }
}

// Two games on one thread, their boards changed a few squares at a time,
// now and then resized, read in turn: every read gives the masks, counts
// and sizes of the board as it stands, never of the other board or of an
// earlier one.
TEST(BoardMasks, EveryReadOnAThreadGivesTheBoardAsItStands) {
  Random pick(3101);
  GameState one;
  GameState two;
  for (int round = 0; round < 3000; ++round) {
    GameState& s = pick.below(3) == 0 ? two : one;
    if (pick.below(40) == 0) {
      s.options.columnCount = minColumns + pick.below(maxColumns - minColumns + 1);
      s.options.rowCount = minRows + pick.below(maxRows - minRows + 1);
    }
    scatter(s, pick, pick.below(4) == 0 ? 0 : 1 + pick.below(round % 7 == 0 ? 200 : 3));
    SCOPED_TRACE("round " + std::to_string(round));
    const BoardMasks& read = readBoardMasks(s);
    ASSERT_EQ(maskFault(s, read), "");
  }
}

// A square changed after the read and told to the copy alone: the copy is
// the board's again, and says it changed.
TEST(BoardMasks, PatchedSquareLeavesTheCopyAsTheBoard) {
  Random pick(3102);
  GameState s;
  s.options.columnCount = 26;
  s.options.rowCount = 26;
  scatter(s, pick, 300);
  readBoardMasks(s);
  for (int n = 0; n < 2000; ++n) {
    const int c = pick.below(s.options.columnCount);
    const int r = pick.below(s.options.rowCount);
    const int code = pick.below(20) == 0 ? 10 + pick.below(240) : pick.below(10);
    const std::uint64_t before = threadBoardMasks().generation;
    s.board[c][r].company = static_cast<std::uint8_t>(code);
    patchBoardMasks(c, r, code);
    EXPECT_NE(threadBoardMasks().generation, before);
    SCOPED_TRACE("square " + squareName(c, r) + " to " + std::to_string(code));
    ASSERT_EQ(maskFault(s, threadBoardMasks()), "");
  }
}

// Squares set by the rules (SetCompany), which the next read takes one by
// one, mixed with everything that bypasses the note: a square written
// directly, more squares set than are noted, the other game set and read
// between, a trial code set and taken back, and a game copied over the one
// read last at the same address. Every read gives the board as it stands.
TEST(BoardMasks, SquaresSetByTheRulesAreReadAsTheBoardStands) {
  Random pick(3103);
  NullHooks hooks;
  Game one(hooks);
  Game two(hooks);
  for (Game* game : {&one, &two}) {
    game->state.drawingSuspended = true;
    scatter(game->state, pick, 60);
  }
  for (int round = 0; round < 3000; ++round) {
    Game& game = pick.below(4) == 0 ? two : one;
    GameState& s = game.state;
    const int roll = pick.below(40);
    if (roll == 0) {
      s = (&game == &one ? two : one).state;  // a copy over the board read last
    } else if (roll == 1) {
      scatter(s, pick, 1);  // written directly
    }
    const int sets = pick.below(8) == 0 ? 20 + pick.below(20) : pick.below(4);
    for (int n = 0; n < sets; ++n) {
      const int c = pick.below(s.options.columnCount);
      const int r = pick.below(s.options.rowCount);
      const int was = s.code(c, r);
      SetCompany(game, c, r, pick.below(unincorporated + 1));
      if (pick.below(3) == 0) SetCompany(game, c, r, was);  // a trial taken back
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(maskFault(s, readBoardMasks(s)), "");
  }
}

// A search's pattern: every simulation a fresh copy of one position, played
// on square by square (now and then a merger's worth, or a square written
// directly), read after each step; the start of each is the board the copy
// jumped to last and is taken back whole. Every read gives the board as it
// stands, and a read that changes the copy says so.
TEST(BoardMasks, ReadsOfCopiesOfOnePositionGiveTheBoardAsItStands) {
  Random pick(3104);
  NullHooks hooks;
  GameState position;
  position.drawingSuspended = true;
  position.options.columnCount = 18;
  position.options.rowCount = 14;
  scatter(position, pick, 80);
  for (int deal = 0; deal < 300; ++deal) {
    auto game = std::make_unique<Game>(hooks, position);
    GameState& s = game->state;
    if (deal % 50 == 49) scatter(s, pick, 3);  // a start that differs
    for (int step = 0; step < 8; ++step) {
      const std::uint64_t before = threadBoardMasks().generation;
      bool jumped = false;
      for (int c = 0; c < s.options.columnCount; ++c) {
        for (int r = 0; r < s.options.rowCount; ++r) {
          jumped |= threadBoardMasks().board[c][r].company != s.code(c, r);
        }
      }
      SCOPED_TRACE("deal " + std::to_string(deal) + ", step " + std::to_string(step));
      ASSERT_EQ(maskFault(s, readBoardMasks(s)), "");
      if (jumped) {
        EXPECT_NE(threadBoardMasks().generation, before);
      }
      const int roll = pick.below(10);
      const int sets = roll == 0 ? 30 : 1 + pick.below(3);
      for (int n = 0; n < sets; ++n) {
        SetCompany(*game, pick.below(s.options.columnCount), pick.below(s.options.rowCount),
                   pick.below(unincorporated + 1));
      }
      if (roll == 1) scatter(s, pick, 1);
    }
  }
}

}  // namespace
}  // namespace ardovance
