#include "squares.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "new_game.h"

namespace ardovance {

namespace {

constexpr Offset self{0, 0};

// Ties between equally priced companies keep the one looked at first.
constexpr std::array<Offset, 5> lookOrder{leftStep, upStep, self, downStep, rightStep};

}  // namespace

namespace {

// The codes of a square and its four neighbours, a neighbour off the board
// read as empty.
struct Codes {
  int left;
  int up;
  int self;
  int down;
  int right;
};

[[gnu::always_inline]] inline Codes codesAround(const GameState& s, int c, int r) {
  const auto columns = static_cast<unsigned>(s.options.columnCount);
  const auto rows = static_cast<unsigned>(s.options.rowCount);
  const auto& b = s.board;
  if ((static_cast<unsigned>(c) < columns) & (static_cast<unsigned>(r) < rows)) [[likely]] {
    // A neighbour off the board is read as the square itself and masked to
    // empty, without a branch, which a board's edges mispredict.
    const int left = c > 0;
    const int up = r > 0;
    const int down = static_cast<unsigned>(r + 1) < rows;
    const int right = static_cast<unsigned>(c + 1) < columns;
    return {b[c - left][r].company & -left, b[c][r - up].company & -up, b[c][r].company,
            b[c][r + down].company & -down, b[c + right][r].company & -right};
  }
  // A square off the board itself (a hand-made state) reads every square
  // off the board as the first square, masked to empty.
  auto code = [&](int x, int y) {
    const int inside =
        -static_cast<int>((static_cast<unsigned>(x) < columns) & (static_cast<unsigned>(y) < rows));
    return b[x & inside][y & inside].company & inside;
  };
  return {code(c - 1, r), code(c, r - 1), code(c, r), code(c, r + 1), code(c + 1, r)};
}

// The dearest company of the codes, ties keeping the first (left, above,
// the square, below, right), or 9 when none. The choice needs no branch,
// which a board of mixed squares mispredicts. A price is never negative, so
// its bits order as the price does and the dearest is kept by integer
// selects; an empty or unincorporated square and a code past 9 price at
// nothing, never dearer than what came before.
[[gnu::always_inline]] inline int dearestOf(const GameState& s, const Codes& codes) {
  static_assert(lookOrder[0].dc == -1 && lookOrder[1].dr == -1 && lookOrder[2].dc == 0 &&
                lookOrder[3].dr == 1 && lookOrder[4].dc == 1);
  std::int64_t best = 0;
  int result = unincorporated;
  auto weigh = [&](int code) {
    // Not a company: entry 0's price is read and masked to nothing.
    const std::int64_t company =
        -static_cast<std::int64_t>(static_cast<unsigned>(code - 1) < unsigned{companyCount});
    const int entry = code & static_cast<int>(company);
    const auto bits = std::bit_cast<std::int64_t>(s.companies[entry].price) & company;
    const bool dearer = bits > best;
    result = dearer ? code : result;
    best = dearer ? bits : best;
  };
  weigh(codes.left);
  weigh(codes.up);
  weigh(codes.self);
  weigh(codes.down);
  weigh(codes.right);
  return result;
}

}  // namespace

int adjoiningCompanyOf(const GameState& state, int column, int row) {
  return dearestOf(state, codesAround(state, column, row));
}

SquareLook lookAround(const GameState& state, int column, int row) {
  const Codes codes = codesAround(state, column, row);
  const int company = dearestOf(state, codes);
  // As mergerPossible and canFound read the neighbours: a bit for each code
  // beside the square, any past 9 as 10.
  auto bit = [](int code) { return 1u << std::min(code, unincorporated + 1); };
  const unsigned beside = bit(codes.left) | bit(codes.up) | bit(codes.down) | bit(codes.right);
  const bool merges = (beside & ~(bit(emptySquare) | bit(unincorporated) | bit(company))) != 0;
  const bool founds = (beside & bit(unincorporated)) != 0;
  return {company, merges, founds};
}

int adjoiningCompany(Game& game, int column, int row, bool absorb) {
  GameState& s = game.state;
  const int result = adjoiningCompanyOf(s, column, row);
  if (result != unincorporated && absorb) {
    s.companyPanelDirty = true;
    for (const Offset o : neighbourOffsets) {
      const int c = column + o.dc;
      const int r = row + o.dr;
      if (s.onBoard(c, r) && s.code(c, r) == unincorporated) SetCompany(game, c, r, result);
    }
  } else {
    s.companyPanelDirty = false;
  }
  return result;
}

bool isOneGroup(const GameState& s, int code) {
  std::array<std::array<bool, maxRows>, maxColumns> seen{};
  std::array<std::pair<int, int>, maxColumns * maxRows> stack{};
  int groups = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) {
      if (s.code(c, r) != code || seen[c][r]) continue;
      if (++groups > 1) return false;
      int top = 0;
      stack[top++] = {c, r};
      seen[c][r] = true;
      while (top > 0) {
        const auto [x, y] = stack[--top];
        for (const Offset o : neighbourOffsets) {
          const int nx = x + o.dc;
          const int ny = y + o.dr;
          if (!s.onBoard(nx, ny) || seen[nx][ny] || s.code(nx, ny) != code) continue;
          seen[nx][ny] = true;
          stack[top++] = {nx, ny};
        }
      }
    }
  }
  return true;
}

bool canFound(const GameState& state, int column, int row) {
  for (const Offset o : neighbourOffsets) {
    const int c = column + o.dc;
    const int r = row + o.dr;
    if (state.onBoard(c, r) && state.code(c, r) == unincorporated) return true;
  }
  return false;
}

bool mergerPossible(const GameState& state, int column, int row) {
  return mergerPossible(state, column, row, state.code(column, row));
}

bool mergerPossible(const GameState& state, int column, int row, int own) {
  for (const Offset o : neighbourOffsets) {
    const int c = column + o.dc;
    const int r = row + o.dr;
    if (!state.onBoard(c, r)) continue;
    const int code = state.code(c, r);
    if (code != emptySquare && code != unincorporated && code != own) return true;
  }
  return false;
}

void markSquarePlayed(Game& game, const Chit& chit) {
  GameState& s = game.state;
  const int letter = chit.letter - 'A';
  const int number = chit.number;
  s.pool.undrawn[letter][number - 1] = false;
  s.pool.squareStatus[letter][number - 1] = squarePlayed;
  for (int p = 1; p <= s.playerCount; ++p) {
    for (int i = 1; i <= s.options.chitsPerHand; ++i) {
      Chit& entry = s.players[p].hand[i];
      if (entry.letter != chit.letter || entry.number != number) continue;
      entry.inHand = false;
      // A held-back copy (a blank took its square) is used up too, or it
      // would return to the hand at the end of the turn for a played square.
      entry.blocked = false;
      if (p != s.currentPlayer) drawChit(game, entry);
    }
  }
}

namespace {

// Whether a chit here would found a company while all eight are open: no
// company on or next to the square (every open one is priced, so any would
// be the adjoining company) and an unincorporated neighbour. One look at
// each square rather than a price compared for each.
bool wouldFoundWithAllOpen(const GameState& s, int column, int row) {
  const Codes codes = codesAround(s, column, row);
  auto company = [](int code) { return static_cast<unsigned>(code - 1) < unsigned{companyCount}; };
  auto loose = [](int code) { return code == unincorporated; };
  const bool near = company(codes.left) | company(codes.up) | company(codes.self) |
                    company(codes.down) | company(codes.right);
  const bool founds = loose(codes.left) | loose(codes.up) | loose(codes.down) | loose(codes.right);
  return !near & founds;
}

}  // namespace

void blockChits(Game& game, int player) {
  GameState& s = game.state;
  for (int k = 1; k <= companyCount; ++k) {
    if (s.companies[k].price <= 0.0) return;
  }
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    Chit& chit = s.players[player].hand[i];
    if (chit.isBlank() || !chit.inHand) continue;
    const int c = chit.column();
    const int r = chit.row();
    if (!s.onBoard(c, r)) continue;
    if (wouldFoundWithAllOpen(s, c, r)) {
      chit.inHand = false;
      chit.blocked = true;
    }
  }
}

}  // namespace ardovance
