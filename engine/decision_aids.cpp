/*
 * Works out what a trade, a share option or a placement would lead to, and words the figures
 * through the message table. Trades and share options are arithmetic on the state and the quote. A
 * placement is instead played by the real rules on a copy of the state, and its effect is read
 * from the squares each company covers before and after. The tips for chits are built on that
 * trial, while those for squares and companies read the state directly.
 */
#include "decision_aids.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "messages.h"
#include "money.h"
#include "placement.h"
#include "prices.h"
#include "squares.h"

namespace ardovance {

namespace {

using M = EngineMessage;

std::string dollars(double value) { return fillText(M::dollars, {shownMoney(value, 0)}); }

std::string sharesText(std::int64_t count) { return countText(M::shares, count); }

std::string squaresText(int count) { return countText(M::squares, count); }

std::string longName(int company) { return companyTable[company].longName; }

int tierNumber(int company) { return static_cast<int>(tierOf(company)); }

// What cash alone would buy, as the quotes count it.
std::int64_t cashBuys(const GameState& s, int company) {
  const double price = s.companies[company].price;
  // A closed company has price 0, and dividing by it must be avoided.
  if (price <= 0.0) return 0;
  // The clamp comes before the cast because a double outside the integer's range has no defined
  // conversion; negative cash gives 0. The cast drops the fraction: cash 1000 at price 300 is
  // 3.33, so 3 shares.
  return static_cast<std::int64_t>(
      std::clamp(s.current().cash / price, 0.0, double(std::numeric_limits<std::int32_t>::max())));
}

// Holdings already above the limit leave 0 rather than a negative count: a limit of 1500 with 1600
// held gives 0.
std::int64_t limitLeaves(const GameState& s, int company) {
  return std::max<std::int64_t>(
      0, static_cast<std::int64_t>(s.options.shareLimit) - totalSharesHeld(s, company));
}

}  // namespace

// Finds the reason backwards, by recomputing each bound and seeing which equals quote.maxBuy. Cash
// is tried first, so it is named when cash and the share limit allow the same number, and
// HoldingsRoom is what remains when neither matches. The quote must therefore belong to the
// current player and to this same state.
BuyLimit buyLimit(const GameState& s, int company, const TradeQuote& quote) {
  if (!quote.open || s.companies[company].price <= 0.0) return BuyLimit::Closed;
  if (quote.maxBuy == cashBuys(s, company)) return BuyLimit::Cash;
  if (s.options.shareLimitOn && quote.maxBuy == limitLeaves(s, company)) {
    return BuyLimit::ShareLimit;
  }
  return BuyLimit::HoldingsRoom;
}

std::vector<std::string> tradeAidLines(const GameState& s, int company, const TradeQuote& quote,
                                       bool buying, std::int32_t count) {
  // This also keeps a number that is no company from indexing the company array below.
  if (!isCompany(company)) return {};
  const BuyLimit limit = buyLimit(s, company, quote);
  if (limit == BuyLimit::Closed) {
    return {fillText(M::closedCompany, {}), fillText(M::heldWhileClosed, {sharesText(quote.held)}),
            fillText(M::tradesNothing, {})};
  }
  const double price = s.companies[company].price;
  const double cash = s.current().cash;
  const double amount = static_cast<double>(count) * price;
  std::vector<std::string> lines;
  lines.push_back(fillText(M::pricePerShare, {dollars(price)}));
  if (buying) {
    lines.push_back(fillText(M::costOf, {sharesText(count), dollars(amount)}));
    // The result is not floored, so a count beyond the player's cash shows a negative amount,
    // followed by the moreThanBuyable line.
    lines.push_back(fillText(M::cashAfter, {dollars(cash - amount)}));
    switch (limit) {
      case BuyLimit::Cash:
        lines.push_back(fillText(M::cashBuys, {std::to_string(quote.maxBuy)}));
        break;
      case BuyLimit::ShareLimit:
        lines.push_back(fillText(M::shareLimitLeaves, {std::to_string(quote.maxBuy)}));
        break;
      case BuyLimit::HoldingsRoom:
        lines.push_back(fillText(M::holdingsRoom, {std::to_string(quote.maxBuy)}));
        break;
      // Closed has already returned above; the case is here so that the switch names every
      // enumerator.
      case BuyLimit::Closed:
        break;
    }
    if (count < 0 || count > quote.maxBuy) {
      lines.push_back(fillText(M::moreThanBuyable, {std::to_string(quote.maxBuy)}));
    }
  } else {
    lines.push_back(fillText(M::proceedsOf, {sharesText(count), dollars(amount)}));
    lines.push_back(fillText(M::cashAfter, {dollars(cash + amount)}));
    lines.push_back(fillText(M::holdToSell, {sharesText(quote.held)}));
    if (count < 0 || count > quote.held) {
      lines.push_back(fillText(M::moreThanSellable, {std::to_string(quote.held)}));
    }
  }
  if (count == 0) lines.push_back(fillText(M::tradesNothing, {}));
  return lines;
}

int companySquares(const GameState& s, int company) {
  int count = 0;
  for (int c = 0; c < s.options.columnCount; ++c) {
    for (int r = 0; r < s.options.rowCount; ++r) count += s.code(c, r) == company;
  }
  return count;
}

// Example: 7 shares held at 300 sell for 2100. Traded two for one they give 7 / 2 = 3 survivor
// shares, if there is room for 3, and at a survivor price of 500 those are worth 1500.
ShareOptionFigures shareOptionFigures(const GameState& s, int player, int defunct, int survivor) {
  ShareOptionFigures f;
  f.held = std::max(0, s.players[player].shares[defunct]);
  f.sellPrice = s.companies[defunct].price;
  f.sellPays = f.held * f.sellPrice;
  f.tradeShares = std::min(f.held / 2, roomForShares(s, survivor));
  // The survivor's stored price is still that of its size before the merger, so the new one is
  // worked out from the squares it covers now, capped as pricing does. The stored price serves
  // only when it covers none.
  const int size = std::min(companySquares(s, survivor), maxPricedSize);
  f.survivorPrice = size > 0 ? priceForSize(survivor, size) : s.companies[survivor].price;
  f.tradeValue = f.tradeShares * f.survivorPrice;
  return f;
}

std::vector<std::string> shareOptionLines(const GameState& s, int player, int defunct,
                                          int survivor) {
  const ShareOptionFigures f = shareOptionFigures(s, player, defunct, survivor);
  std::string trade = fillText(M::tradeFor, {sharesText(f.tradeShares), longName(survivor),
                                             dollars(f.tradeValue), dollars(f.survivorPrice)});
  // The parity of the holding decides this, not the number traded: with 7 held, one share has no
  // partner. The finished trade line is passed in as the argument of the longer text.
  if (f.held % 2 != 0) trade = fillText(M::oddShareLost, {trade});
  return {fillText(M::holdOf, {sharesText(f.held), longName(defunct)}),
          fillText(M::sellPays, {dollars(f.sellPays), dollars(f.sellPrice)}), trade,
          fillText(M::keepShares, {sharesText(f.held), longName(defunct)})};
}

// Size 2 is the smallest a founding can give: the placed chit and at least one chit it touches.
std::string companyTierText(int company) {
  return fillText(M::tierStartsAt,
                  {std::to_string(tierNumber(company)), dollars(priceForSize(company, 2))});
}

namespace {

// The rule that holds a chit back: all eight companies open, and the square
// touches an unincorporated chit but no company.
bool wouldFoundNinth(const GameState& state, int column, int row) {
  return openCompanyCount(state.companies) == companyCount &&
         adjoiningCompanyOf(state, column, row) == unincorporated && canFound(state, column, row);
}

}  // namespace

PlacementOutcome placementOutcome(const GameState& state, int column, int row) {
  PlacementOutcome outcome;
  // The trial is not played for such a square, so the outcome keeps company 0 and size 0.
  if (wouldFoundNinth(state, column, row)) {
    outcome.kind = PlacementOutcome::Kind::NinthCompany;
    return outcome;
  }
  // The rules themselves, played on a copy: mergers in every order, ties and
  // a founding decide exactly as the placement would.
  NullHooks hooks;
  // The trial game has no expertChoices, and any question the rules put to a human gets the
  // cancelled answer from NullHooks.
  Game trial(hooks);
  trial.state = state;
  trial.state.drawingSuspended = true;
  // Slot 1 of the copied hand is overwritten, so the square need not match a chit the player
  // holds. Column 2, row 6 becomes letter C, number 7, the reverse of Chit::column and Chit::row.
  Chit& chit = trial.state.current().hand[1];
  chit.letter = static_cast<char>('A' + column);
  chit.number = static_cast<std::int16_t>(row + 1);
  chit.inHand = true;
  placeChit(trial, 1, column, row);
  const GameState& after = trial.state;
  const int code = after.code(column, row);
  // The square belongs to no company afterwards, so the default kind Alone stands.
  if (!isCompany(code)) return outcome;
  outcome.company = code;
  outcome.sizeAfter = companySquares(after, code);
  for (int k = 1; k <= companyCount; ++k) {
    // A company was merged away if it had squares before and has none after. The loop lists them
    // by ascending company number.
    if (k != code && companySquares(state, k) > 0 && companySquares(after, k) == 0) {
      outcome.defunct.push_back(k);
    }
  }
  if (!outcome.defunct.empty()) {
    outcome.kind = PlacementOutcome::Kind::Merge;
  } else if (companySquares(state, code) == 0) {
    // No company vanished and this one had no squares before, so the placement opened it.
    outcome.kind = PlacementOutcome::Kind::Found;
  } else {
    outcome.kind = PlacementOutcome::Kind::Grow;
  }
  return outcome;
}

std::string companyTip(const GameState& s, int company) {
  const Company& record = s.companies[company];
  std::string tip =
      fillText(M::companyFigures, {longName(company), squaresText(companySquares(s, company)),
                                   std::to_string(tierNumber(company)), dollars(record.price)});
  if (s.options.payDividends) tip = fillText(M::companyDividend, {tip, dollars(record.dividend)});
  return tip;
}

std::string squareTip(const GameState& s, int column, int row) {
  const std::string name = squareName(column, row);
  const int code = s.code(column, row);
  if (isCompany(code)) return name + ": " + companyTip(s, code);
  if (code == unincorporated) return fillText(M::squarePlaced, {name});
  // Only empty squares get this far, so a played square is described by its code whatever its
  // status says.
  if (s.pool.squareStatus[column][row] == squareDiscarded) {
    return fillText(M::squareDiscarded, {name});
  }
  if (wouldFoundNinth(s, column, row)) return fillText(M::squareNinth, {name});
  return fillText(M::squareEmpty, {name});
}

// The order of the tests matters. A blank has no square to look up, the board test must precede
// any indexing, and a held-back chit is not in hand, so it would be reported as used up if
// `blocked` were tested later. Only a chit in hand for an empty square reaches the trial
// placement.
std::string chitTip(const GameState& s, const Chit& chit) {
  if (chit.isBlank()) return fillText(M::blankChit, {});
  const std::string name = chitName(chit);
  const int column = chit.column();
  const int row = chit.row();
  if (!s.onBoard(column, row)) return fillText(M::chitOffBoard, {name});
  if (chit.blocked) return fillText(M::chitHeldBack, {name});
  if (!chit.inHand || s.code(column, row) != emptySquare) return fillText(M::chitUsedUp, {name});
  const PlacementOutcome outcome = placementOutcome(s, column, row);
  switch (outcome.kind) {
    case PlacementOutcome::Kind::Alone:
      return fillText(M::chitAlone, {name});
    case PlacementOutcome::Kind::NinthCompany:
      return fillText(M::chitNinth, {name});
    case PlacementOutcome::Kind::Found:
      return fillText(M::chitFoundsOf, {name, squaresText(outcome.sizeAfter)});
    case PlacementOutcome::Kind::Grow:
      return fillText(M::chitGrowsTo,
                      {name, longName(outcome.company), squaresText(outcome.sizeAfter)});
    case PlacementOutcome::Kind::Merge: {
      std::string merged;
      for (std::size_t i = 0; i < outcome.defunct.size(); ++i) {
        const std::string next = longName(outcome.defunct[i]);
        if (i == 0) {
          merged = next;
        } else {
          // The list grows by wrapping the text so far: for A, B and C, listNext joins A and B,
          // then listLast adds C. With two names listLast is used at once.
          merged =
              fillText(i + 1 == outcome.defunct.size() ? M::listLast : M::listNext, {merged, next});
        }
      }
      return fillText(M::chitMergesInto, {name, merged, longName(outcome.company)});
    }
  }
  return name;
}

}  // namespace ardovance
