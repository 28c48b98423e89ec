/*
 * Runs posted turn messages one at a time from the front of the hooks' queue and sums up each
 * outcome, so that the commands can tell where to stop.
 */
#include "turn_loop.h"

#include "engine/gestures.h"

namespace ardovance::cli {

TurnLoop::Ran TurnLoop::runOne() {
  TurnQueue& queue = m_hooks.posted;
  if (queue.empty()) return Ran::Nothing;
  // Read before the queue runs it: a stale message comes back only as Stale, and its kind decides
  // how it counts.
  const PostedMessage kind = queue.front().message;
  switch (queue.runOne(m_game)) {
    case TurnQueue::Ran::Nothing:
      return Ran::Nothing;
    case TurnQueue::Ran::Stale:
      return kind == PostedMessage::ComputerTurn ? Ran::ComputerTurn : Ran::EndTurnRefused;
    case TurnQueue::Ran::EndTurnActed:
      return Ran::EndTurnActed;
    case TurnQueue::Ran::EndTurnRefused:
      return Ran::EndTurnRefused;
    case TurnQueue::Ran::ComputerTurn:
      return Ran::ComputerTurn;
  }
  return Ran::Nothing;
}

bool TurnLoop::endTurnCommand() {
  const std::size_t ahead = m_hooks.posted.size();
  if (!requestEndTurn(m_game)) return false;
  // With 2 messages already waiting, two runs clear them and the run below reaches the new end of
  // turn.
  for (std::size_t i = 0; i < ahead; ++i) runOne();
  return runOne() == Ran::EndTurnActed;
}

bool TurnLoop::oneComputerTurn() {
  bool ranComputer = false;
  while (!m_hooks.posted.empty()) {
    const Ran ran = runOne();
    if (ran == Ran::ComputerTurn) ranComputer = true;
    if (ranComputer && (ran == Ran::EndTurnActed || ran == Ran::EndTurnRefused)) break;
  }
  return ranComputer;
}

void TurnLoop::untilHumanOrOver() {
  while (!m_hooks.posted.empty()) runOne();
}

}  // namespace ardovance::cli
