// A search that waits at a gate the test opens, as a slow search would, then
// searches as the Expert does: the window tests' way to hold the Expert
// mid-search while a person's gestures come in.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "computer/expert_search.h"
#include "session/session.h"

namespace ardovance::ui::testing {

struct SearchGate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  std::atomic<int> started{0};

  void release() {
    {
      const std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
};

inline Session::ExpertSearch gatedSearch(const std::shared_ptr<SearchGate>& gate) {
  return [gate](const GameState& s, int seat, std::uint64_t seed, const ExpertBudget& budget) {
    ++gate->started;
    std::unique_lock lock(gate->mutex);
    gate->opened.wait(lock, [&] { return gate->open; });
    lock.unlock();
    return searchMove(s, seat, seed, budget);
  };
}

}  // namespace ardovance::ui::testing
