/*
 * Compiles the shared instance of the scripted answers, and passes each pump to the turn queue
 * before the driver's callback.
 */
#include "scripted_hooks.h"

namespace ardovance {

template class ScriptedAnswers<NullHooks>;

void ScriptedHooks::pumpMessages() {
  posted.pumped();
  if (onPump) onPump();
}

std::vector<PostedMessage> ScriptedHooks::postedMessages() const {
  std::vector<PostedMessage> kinds;
  for (const Posted& p : posted.messages()) kinds.push_back(p.message);
  return kinds;
}

}  // namespace ardovance
