/*
 * Takes posted turn messages off a queue one at a time, drops the stale ones and runs the rest
 * through the rules. When a listener is set, it also records each described turn as three copies
 * of the game. A computer's turn is recorded while it runs, through m_described and the pumps; a
 * person's is gathered by observe() between messages and completed by the End Turn. Both paths
 * finish in tell().
 */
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

// The turn pumps right after its placement and before it trades; the first
// pump that finds the chit placed parts the two halves.
void TurnQueue::notePlacement() {
  Described* const d = m_described;
  if (!d->placed && d->game->state.placedThisTurn) {
    d->placed = std::make_shared<const GameState>(d->game->state);
  }
}

TurnQueue::Ran TurnQueue::runOne(Game& game, RivalSearch search, const ExpertMove* searched) {
  if (m_messages.empty()) return Ran::Nothing;
  // Copied and popped before anything runs, so a stale message is gone too and whatever the rules
  // post meanwhile queues behind the rest.
  const Posted message = m_messages.front();
  m_messages.pop_front();
  if (postedIsStale(game.state, message)) return Ran::Stale;
  // Programs that play in bulk neither follow people's turns, nor search
  // ahead, nor listen: their messages run as they stand.
  switch (message.message) {
    case PostedMessage::EndTurn:
      if (!m_turnBefore) {
        return dispatchPosted(game, message, search) ? Ran::EndTurnActed : Ran::EndTurnRefused;
      }
      return runEndTurn(game, message, search);
    case PostedMessage::ComputerTurn:
      // A move searched already needs runComputerTurn even with no listener, as only that path
      // plays it.
      if (!searched && !onTurnPlayed) {
        dispatchPosted(game, message, search);
      } else {
        runComputerTurn(game, message, search, searched);
      }
      return Ran::ComputerTurn;
  }
  return Ran::Nothing;
}

TurnQueue::TurnKey TurnQueue::keyOf(const GameState& s) {
  return {s.gameSerial, s.turnsPlayed, s.currentPlayer};
}

void TurnQueue::observe(const GameState& s) {
  if (!onTurnPlayed || s.noGame) return;
  const TurnKey key = keyOf(s);
  if (!(key == m_turn)) {
    m_turn = key;
    m_turnPlaced.reset();
    // A null m_turnBefore also keeps the branch below from recording a placement for this turn.
    m_turnBefore = s.placedThisTurn ? nullptr : std::make_shared<const GameState>(s);
    return;
  }
  // Place, undo, place elsewhere: the undo clears the first copy, so the second placement is the
  // one kept.
  if (m_turnPlaced && !s.placedThisTurn) m_turnPlaced.reset();
  if (m_turnBefore && !m_turnPlaced && s.placedThisTurn) {
    m_turnPlaced = std::make_shared<const GameState>(s);
  }
}

void TurnQueue::restart(const GameState& s) {
  // With the key blanked, a loaded position with the same serial, turn count and seat still counts
  // as a new turn.
  m_turn = {};
  m_turnBefore.reset();
  m_turnPlaced.reset();
  observe(s);
}

TurnQueue::Ran TurnQueue::runEndTurn(Game& game, Posted message, RivalSearch search) {
  std::shared_ptr<const GameState> ending;
  if (onTurnPlayed && !game.state.noGame && !game.state.current().isComputer &&
      keyOf(game.state) == m_turn) {
    ending = std::make_shared<const GameState>(game.state);
  }
  // A refusal leaves both recorded states in place, so a later End Turn can still describe the
  // turn.
  if (!dispatchPosted(game, message, search)) return Ran::EndTurnRefused;
  if (ending) {
    std::shared_ptr<const GameState> placed = m_turnPlaced ? std::move(m_turnPlaced) : ending;
    tell(std::move(m_turnBefore), std::move(placed), std::move(ending), true);
  }
  m_turnBefore.reset();
  m_turnPlaced.reset();
  return Ran::EndTurnActed;
}

void TurnQueue::tell(std::shared_ptr<const GameState> before,
                     std::shared_ptr<const GameState> placed,
                     std::shared_ptr<const GameState> after, bool person) {
  PlayedTurn turn;
  turn.person = person;
  // Reads all three states, so none may be null, and it must come before the moves below empty
  // them.
  turn.line = describeTurn(*before, *placed, *after);
  turn.before = std::move(before);
  turn.placed = std::move(placed);
  turn.after = std::move(after);
  onTurnPlayed(turn);
}

void TurnQueue::runComputerTurn(Game& game, Posted message, RivalSearch search,
                                const ExpertMove* searched) {
  // Decided before play() changes the state it depends on.
  const bool willPlay = postedTurnWillPlay(game.state, message);
  const auto play = [&] {
    if (searched && willPlay) {
      searchedExpertTurn(game, *searched);
    } else {
      dispatchPosted(game, message, search);
    }
  };
  if (!willPlay || !onTurnPlayed) {
    play();
    return;
  }
  const TurnKey computers = keyOf(game.state);
  // Clears only what belongs to this computer's turn: if observe() has already met the next turn,
  // its opening state survives.
  const auto forgetTurn = [&] {
    if (!(m_turn == computers)) return;
    m_turnBefore.reset();
    m_turnPlaced.reset();
  };
  m_turn = computers;
  forgetTurn();
  Described described{&game, std::make_shared<const GameState>(game.state), nullptr};
  Described* const outer = m_described;
  m_described = &described;
  play();
  // `described` is a local, so the pointer must stop referring to it before this returns.
  m_described = outer;
  forgetTurn();

  // A turn stopped before its placement (the game ended, which also gives it
  // a new serial) did nothing worth a line, and a game replaced meanwhile
  // is not the turn's.
  const GameState& s = game.state;
  const bool goesOn = !s.noGame && s.gameSerial == described.before->gameSerial;
  // A game that ended after the placement is still told; one that ended before it is not.
  if (!goesOn && !(s.noGame && described.placed)) return;
  auto after = std::make_shared<const GameState>(s);
  std::shared_ptr<const GameState> placed = described.placed ? std::move(described.placed) : after;
  tell(std::move(described.before), std::move(placed), std::move(after));
}

long TurnQueue::run(Game& game, const std::function<bool()>& stop, RivalSearch search) {
  long ran = 0;
  while (!m_messages.empty()) {
    if (stop && stop()) break;
    runOne(game, search);
    // Stale messages count too.
    ++ran;
  }
  return ran;
}

bool TurnQueue::computerTurnNext(const GameState& state) const {
  return !m_messages.empty() && postedTurnWillPlay(state, m_messages.front());
}

}  // namespace ardovance
