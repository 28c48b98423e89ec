#include "chit_placement.h"

#include <array>

#include "engine/mergers.h"
#include "engine/placement.h"
#include "engine/prices.h"
#include "engine/squares.h"

namespace ardovance {

// A blank marks no square.
void discardComputerChit(Game& game, int slot) {
  GameState& s = game.state;
  Chit& chit = s.current().hand[slot];
  chit.inHand = false;
  chit.blocked = false;
  s.placedThisTurn = true;
  game.hooks->updateMenus(true);
  game.hooks->redrawHandChit(slot);
  if (chit.isBlank()) return;
  s.pool.squareStatus[chit.column()][chit.row()] = squareDiscarded;
  if (s.showDiscards) SetCompany(game, chit.column(), chit.row(), emptySquare);
}

double growthFactor(int company) {
  switch (tierOf(company)) {
    case PriceTier::First:
      return 2.0;
    case PriceTier::Second:
      return 3.0;
    case PriceTier::Third:
      return 85.0 / 27.0;
  }
  return 0.0;
}

bool soleLargestHolder(const GameState& state, int player, int company) {
  const std::int32_t held = state.players[player].shares[company];
  if (held <= 0) return false;
  for (int p = 1; p <= state.playerCount; ++p) {
    if (p != player && state.players[p].shares[company] >= held) return false;
  }
  return true;
}

int weighedMergerPartner(const GameState& state, int column, int row, int company) {
  int other = 0;
  for (const Offset step : neighbourOffsets) {
    const int c = column + step.dc;
    const int r = row + step.dr;
    if (!state.onBoard(c, r)) continue;
    const int code = state.code(c, r);
    if (isCompany(code) && code != company) other = code;
  }
  return other;
}

// Placement

void placeComputerChit(Game& game, RivalSearch search) {
  GameState& s = game.state;
  Player& player = s.current();
  const int slots = s.options.chitsPerHand;

  // Only the squares of the chits tried out change while they are scored.
  RivalIndex index(s);
  for (int slot = 1; slot <= slots; ++slot) {
    const Chit& chit = player.hand[slot];
    if (chit.inHand && !chit.isBlank()) index.addTrialSquare(chit.column(), chit.row());
  }
  {
    const SuspendDrawing trials(s);
    for (int slot = 1; slot <= slots; ++slot) {
      Chit& chit = player.hand[slot];
      // A blank names no square to try; it scores nothing, so it can only
      // be discarded.
      if (chit.inHand) chit.score = chit.isBlank() ? 0.0 : scoreChit(game, slot, search, index);
    }
  }

  if (player.kind == PlayerKind::Dumb) {
    for (int slot = 1; slot <= slots; ++slot) {
      Chit& chit = player.hand[slot];
      chit.score = chit.score * game.random.below(dumbFactorRange) / 100.0;
    }
  }

  int chosen = 0;
  double best = 0.0;
  for (int slot = 1; slot <= slots; ++slot) {
    const Chit& chit = player.hand[slot];
    if (chit.inHand && chit.score > best) {
      chosen = slot;
      best = chit.score;
    }
  }
  if (chosen != 0) {
    placeChit(game, chosen);
    return;
  }

  for (int slot = 1; slot <= slots; ++slot) {
    const Chit& chit = player.hand[slot];
    if (chit.inHand || chit.blocked) {
      discardComputerChit(game, slot);
      return;
    }
  }
  // Nothing left to place or discard (the pool has run dry): the turn passes
  // all the same, or a game of computers would stall here.
  s.placedThisTurn = true;
  game.hooks->updateMenus(true);
}

double scoreChit(Game& game, int slot, RivalSearch search) {
  const Chit& chit = game.state.current().hand[slot];
  RivalIndex index(game.state);
  index.addTrialSquare(chit.column(), chit.row());
  return scoreChit(game, slot, search, index);
}

double scoreChit(Game& game, int slot, RivalSearch search, const RivalIndex& index) {
  GameState& s = game.state;
  const Chit& chit = s.current().hand[slot];
  const int c = chit.column();
  const int r = chit.row();
  // The chit's square is tried as unincorporated, which prices at nothing
  // and decides neither a merger nor a founding, as an empty square does: a
  // square already empty is looked at as it stands.
  if (s.code(c, r) != emptySquare) SetCompany(game, c, r, unincorporated);
  const SquareLook look = lookAround(s, c, r);
  const int code = look.company;
  SetCompany(game, c, r, code);

  double score = 0.0;
  if (code != unincorporated && look.merges) {
    score = mergerScore(s, s.currentPlayer, chit);
  } else if (code == unincorporated && look.founds) {
    score = foundingScore(s);
  } else if (code != unincorporated) {
    score = growthScore(game, chit, search, index);
  } else {
    score = 1 + game.random.below(loneChitScoreRange);
  }
  SetCompany(game, c, r, emptySquare);
  return score;
}

// Only one pair is weighed, even around a square that touches three or four
// companies, and it need not be the pair the merger itself takes first.
double mergerScore(const GameState& state, int player, const Chit& chit) {
  const int own = state.code(chit.column(), chit.row());
  const int other = weighedMergerPartner(state, chit.column(), chit.row(), own);
  return mergerGain(state, player, own, other);
}

// The bonus the player would collect as sole leader of the absorbed company,
// plus, when the survivor is worth more than twice as much, what its shares
// would gain by a trade. On equal prices the first company is absorbed.
double mergerGain(const GameState& state, int player, int first, int second) {
  const double firstPrice = state.companies[first].price;
  const double secondPrice = state.companies[second].price;
  const bool firstAbsorbed = firstPrice <= secondPrice;
  const int absorbed = firstAbsorbed ? first : second;
  const double absorbedPrice = firstAbsorbed ? firstPrice : secondPrice;
  const double survivorPrice = firstAbsorbed ? secondPrice : firstPrice;

  if (!soleLargestHolder(state, player, absorbed)) return notLeaderMergerGain;
  double gain = mergerBonus(state, absorbed);
  if (absorbedPrice < survivorPrice / 2.0) {
    gain += state.players[player].shares[absorbed] * (survivorPrice - absorbedPrice);
  }
  return gain;
}

// The founder's ten free shares at the base price, and a fifth of the
// player's wealth when the share limit leaves room for a large stake.
double foundingScore(const GameState& state) {
  const int company = chooseFoundingCompany(state);
  const Company& founded = state.companies[company];
  double score = founded.basePrice * foundingShareValue;
  // 64-bit: twice a limit near 2^31 must not wrap.
  const std::int64_t limit = state.options.shareLimit;
  const double playerWealth = wealth(state, state.currentPlayer);
  if (totalSharesHeld(state, company) < (limit * 2) / 3 && state.options.shareLimitOn &&
      playerWealth > limit * founded.price * 2.0 / 3.0) {
    score += foundingWealthShare * playerWealth;
  }
  return score;
}

// A growth is worth the player's stake in the company, and more when it
// brings the company nearer to a rival it could absorb with profit.
double growthScore(Game& game, const Chit& chit, RivalSearch search, const RivalIndex& index) {
  GameState& s = game.state;
  const int c = chit.column();
  const int r = chit.row();
  const int company = s.code(c, r);
  const int player = s.currentPlayer;
  if (!soleLargestHolder(s, player, company)) return notLeaderGrowthScore;

  double score = s.players[player].shares[company] * growthFactor(company);
  const RivalDistance with = search(s, company, index);

  const int rival = with.rival;
  const bool worthApproaching =
      s.companies[company].price > s.companies[rival].price || soleLargestHolder(s, player, rival);
  if (worthApproaching && rival != company) {
    SetCompany(game, c, r, emptySquare);
    const double without = search(s, company, index).distance;
    SetCompany(game, c, r, company);
    if (with.distance < approachDistance && with.distance < without) {
      score += mergerGainWeight * mergerGain(s, player, company, rival);
    }
  }
  return score;
}

}  // namespace ardovance
