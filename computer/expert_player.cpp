/*
 * Turns the Expert's search results into play on the real game and into words for a hint. A
 * placement runs with the game's choices swapped for the searched move's own, so that questions
 * raised by a founding or a merger are answered from that move. The search also yields a trading
 * plan, which is handed back with the placement and becomes concrete trades afterwards. Hints use
 * the same searches but leave the state alone.
 */
#include "expert_player.h"

#include <ctime>

#include "chit_placement.h"
#include "engine/mergers.h"
#include "engine/messages.h"
#include "engine/placement.h"
#include "engine/squares.h"

namespace ardovance {

namespace {

// The move's own choices while its placement runs; anything else is asked
// of the choices the game held before.
class MoveChoices : public ExpertChoices {
 public:
  MoveChoices(const ExpertMove& move, int seat, ExpertChoices* before)
      : m_move(move), m_seat(seat), m_before(before) {}

  int foundingCompany(const GameState& s) override {
    // The searched company counts while it is a real company that is still closed; otherwise the
    // usual founding rule decides.
    const int wanted = m_move.foundCompany;
    if (isCompany(wanted) && !s.companies[wanted].open()) return wanted;
    return chooseFoundingCompany(s);
  }
  ShareOption shareOption(const GameState& s, int player, int defunct, int survivor) override {
    if (player == m_seat && m_move.shareOptionGiven) return m_move.shareOption;
    // Rival holders, and the seat itself when the move gives no option, are referred to the
    // earlier choices; with none installed, the plain worthwhile test answers.
    if (m_before) return m_before->shareOption(s, player, defunct, survivor);
    return tradeWorthwhile(s, defunct, survivor);
  }

 private:
  ExpertMove m_move;
  int m_seat;
  ExpertChoices* m_before;
};

// Installs other choices for one scope and restores the earlier pointer on every way out. It owns
// neither object, and a copy would restore a second time.
class ChoicesInPlace {
 public:
  ChoicesInPlace(Game& game, ExpertChoices* choices) : m_game(game), m_was(game.expertChoices) {
    game.expertChoices = choices;
  }
  ~ChoicesInPlace() { m_game.expertChoices = m_was; }
  ChoicesInPlace(const ChoicesInPlace&) = delete;
  ChoicesInPlace& operator=(const ChoicesInPlace&) = delete;

 private:
  Game& m_game;
  ExpertChoices* m_was;
};

// Counts the calling thread alone, so the work of any threads a search starts is left out.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The company a merger at the chit's square absorbs first, and the one
// that survives, as the rules will pick them.
std::pair<int, int> firstMerger(const GameState& s, const Chit& chit) {
  const int c = chit.column();
  const int r = chit.row();
  const int own = adjoiningCompanyOf(s, c, r);
  int other = 0;
  // With several different neighbours the last one in the order of mergerOffsets wins. Without
  // any, `other` stays 0, so call this once mergerPossible holds.
  for (const Offset o : mergerOffsets) {
    if (!s.onBoard(c + o.dc, r + o.dr)) continue;
    const int code = s.code(c + o.dc, r + o.dr);
    if (isCompany(code) && code != own) other = code;
  }
  // The comparison is strict: at 300 against 300 the adjoining company is absorbed and the other
  // survives.
  const bool ownSurvives = s.companies[own].price > s.companies[other].price;
  return ownSurvives ? std::pair{other, own} : std::pair{own, other};
}

}  // namespace

ExpertBudget defaultExpertBudget() { return ExpertBudget{}; }

std::uint64_t expertSeed(const Game& game, int seat) {
  return searchSeed(game.random.peekSeed(), game.state, seat);
}

void applyExpertMove(Game& game, const ExpertMove& move) {
  GameState& s = game.state;
  // Takes the game's earlier choices before the next line replaces them; in the other order it
  // would refer questions to itself without end. Being declared first, it also outlives the guard
  // that points the game at it.
  MoveChoices choices(move, s.currentPlayer, game.expertChoices);
  const ChoicesInPlace inPlace(game, &choices);
  switch (move.kind) {
    case ExpertMove::Kind::Place:
      placeChit(game, move.slot);
      break;
    case ExpertMove::Kind::Discard:
      discardComputerChit(game, move.slot);
      break;
    case ExpertMove::Kind::Pass:
      // No engine call runs for a pass, so the turn is marked as placed and the menus are
      // refreshed here.
      s.placedThisTurn = true;
      game.hooks->updateMenus(true);
      break;
  }
}

void applyExpertTrades(Game& game, TradePlan plan) {
  // The plan is worked out on the state after the placement, with the holdings and prices it left.
  applyTrades(game, planTrades(game.state, plan));
}

int ExpertPlayer::foundingCompany(const GameState& state) { return chooseFoundingCompany(state); }

std::uint64_t ExpertPlayer::shareOptionSeed(const GameState& state, int player) const {
  // The constant makes the input differ from the one expertSeed uses for the same turn and seat.
  // Without a random source the seed rests on the state and player alone.
  const std::uint64_t peeked = m_random ? m_random->peekSeed() : 0;
  return searchSeed(peeked ^ 0x510e527fade682d1ULL, state, player);
}

ShareOption ExpertPlayer::shareOption(const GameState& state, int player, int defunct,
                                      int survivor) {
  const double start = threadSeconds();
  const ShareOption option =
      searchShareOption(state, player, defunct, survivor, shareOptionSeed(state, player), m_budget);
  decisionSeconds.push_back(threadSeconds() - start);
  return option;
}

void placeExpertChit(Game& game, TradePlan& plan) {
  const int seat = game.state.currentPlayer;
  // Null when the game holds no choices or another kind; the default budget then applies and no
  // time is recorded.
  auto* expert = dynamic_cast<ExpertPlayer*>(game.expertChoices);
  const double start = threadSeconds();
  const ExpertMove move = searchMove(game.state, seat, expertSeed(game, seat),
                                     expert ? expert->budget() : defaultExpertBudget());
  if (expert) expert->decisionSeconds.push_back(threadSeconds() - start);
  plan = move.plan;
  applyExpertMove(game, move);
}

std::string moveText(const GameState& s, const ExpertMove& move) {
  // Reads the hand and the board as they stand before the move is played.
  const Chit& chit = s.current().hand[move.slot];
  switch (move.kind) {
    case ExpertMove::Kind::Pass:
      return fillText(EngineMessage::nothingToPlace, {});
    case ExpertMove::Kind::Discard:
      return fillText(EngineMessage::discardChit, {chitName(chit)});
    case ExpertMove::Kind::Place:
      break;
  }
  const std::string square = chitName(chit);
  const int c = chit.column();
  const int r = chit.row();
  const int code = adjoiningCompanyOf(s, c, r);
  if (code == unincorporated) {
    return fillText(canFound(s, c, r) ? EngineMessage::chitFounds : EngineMessage::chitStandsAlone,
                    {square});
  }
  if (mergerPossible(s, c, r, code)) {
    // Just the first merger is named, even when the square joins more than two companies.
    const auto [defunct, survivor] = firstMerger(s, chit);
    return fillText(EngineMessage::chitMerges,
                    {square, companyTable[defunct].shortName, companyTable[survivor].shortName});
  }
  return fillText(EngineMessage::chitGrows, {square, companyTable[code].shortName});
}

Hint hintFor(const GameState& s, std::uint64_t seed, const ExpertBudget& budget) {
  Hint hint;
  if (s.noGame) {
    hint.text = fillText(EngineMessage::noGameInProgress, {});
    return hint;
  }
  const int seat = s.currentPlayer;
  if (!s.placedThisTurn) {
    hint.move = searchMove(s, seat, seed, budget);
    hint.text = moveText(s, hint.move);
    return hint;
  }
  hint.placing = false;
  // After the placement the plan is searched afresh from the present state, and `move` keeps its
  // default.
  hint.trades = planTrades(s, searchTradePlan(s, seat, seed, budget));
  hint.text = tradesText(hint.trades);
  return hint;
}

Hint expertHint(const Game& game, const ExpertBudget& budget) {
  return hintFor(game.state, expertSeed(game, game.state.currentPlayer), budget);
}

}  // namespace ardovance
