#include "turn_queue.h"

#include "computer/computer_turn.h"
#include "computer/message_loop.h"
#include "engine/turn_log.h"

namespace ardovance {

struct TurnQueue::Described {
  const Game* game = nullptr;
  std::shared_ptr<const GameState> before;
  std::shared_ptr<const GameState> placed;
};

void TurnQueue::pumped() {
  // The turn pumps right after its placement and before it trades; the first
  // pump that finds the chit placed parts the two halves.
  Described* const d = m_described;
  if (d && !d->placed && d->game->state.placedThisTurn) {
    d->placed = std::make_shared<const GameState>(d->game->state);
  }
}

TurnQueue::Ran TurnQueue::runOne(Game& game, RivalSearch search, const ExpertMove* searched) {
  if (m_messages.empty()) return Ran::Nothing;
  const Posted message = m_messages.front();
  m_messages.pop_front();
  if (postedIsStale(game.state, message)) return Ran::Stale;
  switch (message.message) {
    case PostedMessage::EndTurn:
      return dispatchPosted(game, message, search) ? Ran::EndTurnActed : Ran::EndTurnRefused;
    case PostedMessage::ComputerTurn:
      runComputerTurn(game, message, search, searched);
      return Ran::ComputerTurn;
  }
  return Ran::Nothing;
}

void TurnQueue::runComputerTurn(Game& game, Posted message, RivalSearch search,
                                const ExpertMove* searched) {
  const bool willPlay = postedTurnWillPlay(game.state, message);
  const auto play = [&] {
    if (searched && willPlay) {
      searchedExpertTurn(game, *searched);
    } else {
      dispatchPosted(game, message, search);
    }
  };
  if (!onTurnPlayed || !willPlay) {
    play();
    return;
  }
  Described described{&game, std::make_shared<const GameState>(game.state), nullptr};
  Described* const outer = m_described;
  m_described = &described;
  play();
  m_described = outer;

  // A turn stopped before its placement (the game ended, which also gives it
  // a new serial) did nothing worth a line, and a game replaced meanwhile
  // is not the turn's.
  const GameState& s = game.state;
  const bool goesOn = !s.noGame && s.gameSerial == described.before->gameSerial;
  if (!goesOn && !(s.noGame && described.placed)) return;
  PlayedTurn turn;
  turn.before = std::move(described.before);
  turn.after = std::make_shared<const GameState>(s);
  turn.placed = described.placed ? std::move(described.placed) : turn.after;
  turn.line = describeTurn(*turn.before, *turn.placed, *turn.after);
  onTurnPlayed(turn);
}

long TurnQueue::run(Game& game, const std::function<bool()>& stop, RivalSearch search) {
  long ran = 0;
  while (!m_messages.empty()) {
    if (stop && stop()) break;
    runOne(game, search);
    ++ran;
  }
  return ran;
}

bool TurnQueue::computerTurnNext(const GameState& state) const {
  return !m_messages.empty() && postedTurnWillPlay(state, m_messages.front());
}

}  // namespace ardovance
