#include "squares.h"

#include <algorithm>

#include "new_game.h"

namespace ardovance {

namespace {

constexpr Offset self{0, 0};

// Ties between equally priced companies keep the one looked at first.
constexpr std::array<Offset, 5> lookOrder{leftStep, upStep, self, downStep, rightStep};

}  // namespace

int adjoiningCompanyOf(const GameState& state, int column, int row) {
  // An empty or unincorporated square prices at nothing, never dearer than
  // what came before, and so does a square off the board, which reads as
  // empty; so the choice needs no branch, which a board of mixed squares and
  // its edges mispredict. A code past 9 prices at nothing too.
  double price[unincorporated + 2];
  price[emptySquare] = 0.0;
  price[unincorporated] = 0.0;
  price[unincorporated + 1] = 0.0;
  for (int k = 1; k <= companyCount; ++k) price[k] = state.companies[k].price;
  const auto columns = static_cast<unsigned>(state.options.columnCount);
  const auto rows = static_cast<unsigned>(state.options.rowCount);
  double best = 0.0;
  int result = unincorporated;
  // A square off the board is looked up as the first square, by a mask
  // rather than a test, and its code then masked to empty.
  auto look = [&](int c, int r) {
    const int inside =
        -static_cast<int>((static_cast<unsigned>(c) < columns) & (static_cast<unsigned>(r) < rows));
    const int code = state.board[c & inside][r & inside].company & inside;
    const double p = price[std::min(code, unincorporated + 1)];
    result = p > best ? code : result;
    best = std::max(best, p);
  };
  static_assert(lookOrder[0].dc == -1 && lookOrder[1].dr == -1 && lookOrder[2].dc == 0 &&
                lookOrder[3].dr == 1 && lookOrder[4].dc == 1);
  look(column - 1, row);
  look(column, row - 1);
  look(column, row);
  look(column, row + 1);
  look(column + 1, row);
  return result;
}

int adjoiningCompany(Game& game, int column, int row, bool absorb) {
  GameState& s = game.state;
  const int result = adjoiningCompanyOf(s, column, row);
  if (result != unincorporated && absorb) {
    // The flag is set or cleared on each call and read by the next recomputeCompanies; a founding
    // in between may set it again.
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

// Flood-fills from the first matching square; meeting another one not yet seen means a second
// group. A code with no squares also gives true.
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
      // Squares are marked when pushed, not when popped, so each enters the stack at most once and
      // its fixed size suffices.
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
    // The same company on two sides is no merger, because only a code different from `own` counts.
    if (code != emptySquare && code != unincorporated && code != own) return true;
  }
  return false;
}

void markSquarePlayed(Game& game, const Chit& chit) {
  GameState& s = game.state;
  const int letter = chit.letter - 'A';
  const int number = chit.number;
  // Chit numbers start at 1 and the pool's rows at 0.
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
      // Another player's entry is refilled at once, while the current player's stays used up here.
      if (p != s.currentPlayer) drawChit(game, entry);
    }
  }
}

void blockChits(Game& game, int player) {
  GameState& s = game.state;
  for (int k = 1; k <= companyCount; ++k) {
    // One closed company is enough to stop: a founding would still have a company to use.
    if (s.companies[k].price <= 0.0) return;
  }
  for (int i = 1; i <= s.options.chitsPerHand; ++i) {
    Chit& chit = s.players[player].hand[i];
    if (chit.isBlank() || !chit.inHand) continue;
    const int c = chit.column();
    const int r = chit.row();
    if (!s.onBoard(c, r)) continue;
    // A chit next to an open company joins it instead of founding, so it stays playable even with
    // a loose chit beside it.
    if (adjoiningCompanyOf(s, c, r) == unincorporated && canFound(s, c, r)) {
      chit.inHand = false;
      // Keeps a held-back chit distinct from a used one, which has both flags off.
      chit.blocked = true;
    }
  }
}

}  // namespace ardovance
