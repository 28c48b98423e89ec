/*
 * Dispatches posted messages from the front of the hooks' queue through runOne, whose result tells
 * the drivers when to stop. With onTurnLine set, a computer turn is also described from copies of
 * the state taken around it. Messages posted during a dispatch wait in the same queue.
 */
#include "turn_loop.h"

#include <memory>

#include "computer/message_loop.h"
#include "engine/gestures.h"

namespace ardovance::cli {

TurnLoop::Ran TurnLoop::runOne() {
  if (m_hooks.posted.empty()) return Ran::Nothing;
  const Posted message = m_hooks.posted.front();
  m_hooks.posted.pop_front();
  switch (message.message) {
    case PostedMessage::EndTurn:
      return dispatchPosted(m_game, message) ? Ran::EndTurnActed : Ran::EndTurnRefused;
    case PostedMessage::ComputerTurn:
      runComputerTurn(message);
      return Ran::ComputerTurn;
  }
  return Ran::Nothing;
}

void TurnLoop::runComputerTurn(Posted message) {
  if (!onTurnLine || !postedTurnWillPlay(m_game.state, message)) {
    dispatchPosted(m_game, message);
    return;
  }
  // The turn pumps messages right after its placement and before it trades;
  // the first pump that finds the chit placed separates the two halves.
  const auto before = std::make_unique<GameState>(m_game.state);
  std::unique_ptr<GameState> placed;
  const std::function<void()> previousPump = m_hooks.onPump;
  // Only the first pump that sees the chit placed takes the copy; later ones would include trades.
  m_hooks.onPump = [&] {
    if (!placed && m_game.state.placedThisTurn) placed = std::make_unique<GameState>(m_game.state);
    if (previousPump) previousPump();
  };
  dispatchPosted(m_game, message);
  // The lambda refers to locals of this call, so it must not stay installed.
  m_hooks.onPump = previousPump;
  if (!placed) placed = std::make_unique<GameState>(m_game.state);
  onTurnLine(describeTurn(*before, *placed, m_game.state));
}

bool TurnLoop::endTurnCommand() {
  const std::size_t ahead = m_hooks.posted.size();
  if (!requestEndTurn(m_game)) return false;
  // With two messages already waiting, two runs clear them and the third reaches the EndTurn just
  // posted.
  for (std::size_t i = 0; i < ahead; ++i) runOne();
  return runOne() == Ran::EndTurnActed;
}

bool TurnLoop::oneComputerTurn() {
  bool ranComputer = false;
  while (!m_hooks.posted.empty()) {
    const Ran ran = runOne();
    if (ran == Ran::ComputerTurn) ranComputer = true;
    // An EndTurn that ran before the computer turn does not stop the loop.
    if (ranComputer && (ran == Ran::EndTurnActed || ran == Ran::EndTurnRefused)) break;
  }
  return ranComputer;
}

void TurnLoop::untilHumanOrOver() {
  while (!m_hooks.posted.empty()) runOne();
}

}  // namespace ardovance::cli
