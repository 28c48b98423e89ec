// Work that must finish before the caller goes on (an Expert's search asked
// from inside a merger, a hint) run on a thread of its own, so that the
// window keeps painting and its timers run meanwhile. Input waits, as it does
// while a computer plays: the caller is in the middle of an engine call. The
// work reads only what it was given, a copy of the game taken before it
// started, never the window's own game.
#pragma once

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "computer/expert_player.h"
#include "ui/turn_driver.h"

namespace ardovance::ui {

// With a driver, it is held busy until the work is done, so that nothing it
// has queued runs meanwhile and every gesture is refused.
template <class Work>
auto offThread(Work work, TurnDriver* driver = nullptr) -> decltype(work()) {
  using namespace std::chrono_literals;
  std::optional<TurnDriver::Busy> hold;
  if (driver != nullptr) hold.emplace(*driver);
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

// The Expert's choices inside a merger, searched off the window's thread on
// a copy of the game as the rules ask, with the seed a search on this thread
// would take: the same answer.
class WindowExpert : public ExpertPlayer {
 public:
  using ExpertPlayer::ExpertPlayer;
  void holdBusy(TurnDriver* driver) { m_driver = driver; }
  ShareOption shareOption(const GameState& state, int player, int defunct, int survivor) override {
    return offThread(
        [copy = std::make_unique<const GameState>(state), player, defunct, survivor,
         seed = shareOptionSeed(state, player), budget = budget()] {
          return searchShareOption(*copy, player, defunct, survivor, seed, budget);
        },
        m_driver);
  }

 private:
  TurnDriver* m_driver = nullptr;
};

}  // namespace ardovance::ui
