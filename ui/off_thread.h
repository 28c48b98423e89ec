// Work that must finish before the caller goes on (an Expert's search asked
// from inside a merger, a hint) run on a thread of its own, so that the
// window keeps painting and its timers run meanwhile. Input waits, as it does
// while a computer plays: the caller is in the middle of an engine call.
#pragma once

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "computer/expert_player.h"

namespace ardovance::ui {

template <class Work>
auto offThread(Work work) -> decltype(work()) {
  using namespace std::chrono_literals;
  std::optional<decltype(work())> result;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result.emplace(work());
    done = true;
  });
  while (!done) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!done) std::this_thread::sleep_for(2ms);
  }
  worker.join();
  return std::move(*result);
}

// The Expert's choices inside a merger, searched off the window's thread.
class WindowExpert : public ExpertPlayer {
 public:
  using ExpertPlayer::ExpertPlayer;
  ShareOption shareOption(const GameState& state, int player, int defunct, int survivor) override {
    return offThread([&] { return ExpertPlayer::shareOption(state, player, defunct, survivor); });
  }
};

}  // namespace ardovance::ui
