/*
 * Sliding-window message counting, refusal texts and a capped backoff for one connection's limits.
 */
#include "limits.h"

#include <algorithm>

namespace ardovance::server {

bool MessageRate::admit(std::chrono::steady_clock::time_point now) {
  while (!m_recent.empty() && now - m_recent.front() >= std::chrono::seconds(1)) {
    m_recent.pop_front();
  }
  // A refused message is not recorded, so only admitted ones use up the rate.
  if (static_cast<int>(m_recent.size()) >= m_perSecond) return false;
  m_recent.push_back(now);
  return true;
}

std::string sizeRefusal(std::size_t bytes, const ConnectionLimits& limits) {
  if (bytes <= limits.maxMessageBytes) return {};
  return "message too large: at most " + std::to_string(limits.maxMessageBytes) + " bytes";
}

std::string rateRefusal(const ConnectionLimits& limits) {
  return "too many messages: at most " + std::to_string(limits.messagesPerSecond) + " a second";
}

std::chrono::milliseconds failureDelay(int failures, const ConnectionLimits& limits) {
  const int over = failures - limits.failuresBeforeDelay;
  if (over <= 0) return std::chrono::milliseconds(0);
  // With the default 3, failure 4 waits 250 ms, failure 5 waits 500, and failure 9 onward 250 << 5
  // = 8000.
  return std::chrono::milliseconds(250 << std::min(over - 1, 5));
}

}  // namespace ardovance::server
