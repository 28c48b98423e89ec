// What one connection may send: a guest is trusted with nothing, so a
// message too large or one of too many closes that connection alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>

namespace ardovance::server {

struct ConnectionLimits {
  std::size_t maxMessageBytes = 64 * 1024;
  int messagesPerSecond = 200;  // a scripted guest plays fast, a flood is faster
  // A connection that has not said who it is by then is closed.
  std::chrono::milliseconds helloWithin{10000};
  // Failed codes and tokens from one address before its refusals slow down.
  int failuresBeforeDelay = 3;
};

// The messages of the last second, counted as they come.
class MessageRate {
 public:
  explicit MessageRate(int perSecond) : m_perSecond(perSecond) {}
  // Whether one more message, arriving `now`, stays within the rate.
  bool admit(std::chrono::steady_clock::time_point now);

 private:
  int m_perSecond;
  std::deque<std::chrono::steady_clock::time_point> m_recent;
};

// Why a message of `bytes` is refused, or empty.
std::string sizeRefusal(std::size_t bytes, const ConnectionLimits& limits);
std::string rateRefusal(const ConnectionLimits& limits);

// How long a refusal waits after `failures` recent failures from one
// address: nothing at first, then doubling, at most eight seconds.
std::chrono::milliseconds failureDelay(int failures, const ConnectionLimits& limits);

}  // namespace ardovance::server
