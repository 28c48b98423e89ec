#include "mergers.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "board_masks.h"
#include "prices.h"
#include "squares.h"
#include "undo.h"

namespace ardovance {

namespace {

// The company the merger at a placed square takes: of the neighbours, in the
// order above, below, left, right, the last whose code is another company;
// 0 when there is none.
int mergingCompany(const GameState& s, int column, int row) {
  const int own = s.code(column, row);
  int other = 0;
  for (const Offset o : mergerOffsets) {
    const int c = column + o.dc;
    const int r = row + o.dr;
    if (!s.onBoard(c, r)) continue;
    const int code = s.code(c, r);
    if (code != emptySquare && code != unincorporated && code != own) other = code;
  }
  return other;
}

// Majority and minority bonuses. Holders of no shares never count; when
// nobody holds more than one share, holders of one share count in both.
void payBonuses(GameState& s, int defunct, MergerReport& report) {
  const double base = mergerBonus(s, defunct);
  std::int32_t top = 1;
  int topCount = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    const std::int32_t held = s.players[p].shares[defunct];
    if (held > top) {
      top = held;
      topCount = 1;
    } else if (held == top) {
      ++topCount;
    }
  }
  std::int32_t second = 1;
  int secondCount = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    const std::int32_t held = s.players[p].shares[defunct];
    if (held < top && held > second) {
      second = held;
      secondCount = 1;
    } else if (held == second) {
      ++secondCount;
    }
  }
  for (int p = 1; p <= s.playerCount; ++p) {
    Player& player = s.players[p];
    const std::int32_t held = player.shares[defunct];
    MergerReport::Row& row = report.rows[p];
    row.shares = held;
    row.bonus = 0.0;
    row.name = player.name;
    if (held == top) {
      player.cash += base / topCount;
      row.bonus = base / topCount;
    }
    if (held == second) {
      const double amount = (base / 2.0) / secondCount;
      player.cash += amount;
      row.bonus += amount;
    }
  }
}

void settleShareOptions(Game& game, int defunct, int survivor) {
  GameState& s = game.state;
  for (int p = 1; p <= s.playerCount; ++p) {
    Player& player = s.players[p];
    if (player.shares[defunct] <= 0) continue;
    ShareOption choice = ShareOption::Sell;
    if (!player.isComputer) {
      // Taking the placement back would let the mover try again knowing the answer.
      if (p != s.currentPlayer) sealUndo(game);
      choice = game.hooks->shareOption(player.name, defunct, survivor);
    } else if (player.kind == PlayerKind::Expert && game.expertChoices) {
      choice = game.expertChoices->shareOption(s, p, defunct, survivor);
    } else {
      choice = tradeWorthwhile(s, defunct, survivor);
    }
    switch (choice) {
      case ShareOption::Sell:
        player.cash += player.shares[defunct] * s.companies[defunct].price;
        player.shares[defunct] = 0;
        break;
      case ShareOption::Trade:
        // No share limit applies to traded shares; an odd share is lost.
        player.shares[survivor] += std::min(player.shares[defunct] / 2, roomForShares(s, survivor));
        player.shares[defunct] = 0;
        break;
      case ShareOption::Keep:
        break;
    }
  }
}

}  // namespace

ShareOption tradeWorthwhile(const GameState& state, int defunct, int survivor) {
  return state.companies[survivor].price / 2.0 > state.companies[defunct].price * 0.8
             ? ShareOption::Trade
             : ShareOption::Sell;
}

bool resolveMergers(Game& game, int column, int row, bool act) {
  GameState& s = game.state;
  if (!act) return mergerPossible(s, column, row);

  const int own = s.code(column, row);
  const int other = mergingCompany(s, column, row);
  if (other == 0) {
    game.hooks->drawPlayerPanel();
    return false;
  }
  // On equal prices the square's own company is absorbed.
  const bool ownSurvives = s.companies[own].price > s.companies[other].price;
  const int survivor = ownSurvives ? own : other;
  const int defunct = ownSurvives ? other : own;

  MergerReport report;
  report.playerCount = s.playerCount;
  payBonuses(s, defunct, report);
  report.firstCompanyName = companyTable[defunct].longName;
  report.secondCompanyName = companyTable[survivor].longName;
  if (!s.allComputers) game.hooks->mergerStatistics(report);

  // The defunct company's squares, column by column, from the thread's
  // masks of the board as it stands, copied before any square changes.
  const BoardMasks& masks = readBoardMasks(s);
  const ColumnMasks rows = masks.own[defunct];
  for (std::uint32_t left = masks.columnsOf[defunct]; left != 0; left &= left - 1) {
    const int c = std::countr_zero(left);
    for (RowMask m = rows[c + maskPadding]; m != 0; m &= m - 1) {
      SetCompany(game, c, std::countr_zero(m), survivor);
    }
  }
  s.companyPanelDirty = true;

  settleShareOptions(game, defunct, survivor);

  recomputeCompanies(game);
  game.hooks->refreshGraph();

  // A third or fourth company touching the square merges into the survivor.
  resolveMergers(game, column, row, true);
  game.hooks->drawPlayerPanel();
  return true;
}

}  // namespace ardovance
