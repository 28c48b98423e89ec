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

// The choice needs no branch, which a board of mixed squares and its edges
// mispredict. A price is never negative, so its bits order as the price does
// and the dearest is kept by integer selects; an empty or unincorporated
// square, a code past 9 and a square off the board (which reads as empty)
// price at nothing, never dearer than what came before.
class Around {
 public:
  explicit Around(const GameState& state)
      : m_state(state),
        m_columns(static_cast<unsigned>(state.options.columnCount)),
        m_rows(static_cast<unsigned>(state.options.rowCount)) {}

  // A square off the board is looked up as the first square, by a mask
  // rather than a test, and its code then masked to empty.
  int code(int c, int r) const {
    const int inside = -static_cast<int>((static_cast<unsigned>(c) < m_columns) &
                                         (static_cast<unsigned>(r) < m_rows));
    return m_state.board[c & inside][r & inside].company & inside;
  }

  void weigh(int code) {
    // Not a company: entry 0's price is read and masked to nothing.
    const std::int64_t company =
        -static_cast<std::int64_t>(static_cast<unsigned>(code - 1) < unsigned{companyCount});
    const int entry = code & static_cast<int>(company);
    const auto bits = std::bit_cast<std::int64_t>(m_state.companies[entry].price) & company;
    const bool dearer = bits > m_best;
    m_result = dearer ? code : m_result;
    m_best = dearer ? bits : m_best;
  }

  int result() const { return m_result; }

 private:
  const GameState& m_state;
  unsigned m_columns;
  unsigned m_rows;
  std::int64_t m_best = 0;
  int m_result = unincorporated;
};

}  // namespace

int adjoiningCompanyOf(const GameState& state, int column, int row) {
  Around around(state);
  static_assert(lookOrder[0].dc == -1 && lookOrder[1].dr == -1 && lookOrder[2].dc == 0 &&
                lookOrder[3].dr == 1 && lookOrder[4].dc == 1);
  around.weigh(around.code(column - 1, row));
  around.weigh(around.code(column, row - 1));
  around.weigh(around.code(column, row));
  around.weigh(around.code(column, row + 1));
  around.weigh(around.code(column + 1, row));
  return around.result();
}

SquareLook lookAround(const GameState& state, int column, int row) {
  Around around(state);
  const int left = around.code(column - 1, row);
  const int up = around.code(column, row - 1);
  const int down = around.code(column, row + 1);
  const int right = around.code(column + 1, row);
  around.weigh(left);
  around.weigh(up);
  around.weigh(around.code(column, row));
  around.weigh(down);
  around.weigh(right);
  const int company = around.result();
  // As mergerPossible and canFound read the neighbours; off the board is
  // empty.
  auto other = [company](int code) {
    return (code != emptySquare) & (code != unincorporated) & (code != company);
  };
  auto loose = [](int code) { return code == unincorporated; };
  const bool merges = other(left) | other(up) | other(down) | other(right);
  const bool founds = loose(left) | loose(up) | loose(down) | loose(right);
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
  bool company = isCompany(s.code(column, row));
  bool unincorporatedNext = false;
  for (const Offset o : neighbourOffsets) {
    const int c = column + o.dc;
    const int r = row + o.dr;
    if (!s.onBoard(c, r)) continue;
    const int code = s.code(c, r);
    company |= isCompany(code);
    unincorporatedNext |= code == unincorporated;
  }
  return !company && unincorporatedNext;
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
