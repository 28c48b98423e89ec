// The game's one pseudo-random source. In clock mode it is reseeded from the
// time of day at every dealt hand. In seeded mode
// every draw, reseeds included, follows from the seed alone, on any machine
// and compiler: the generator (SplitMix64) and the reduction to a range are
// our own, never a standard library distribution.
#pragma once

#include <cstdint>
#include <optional>

namespace ardovance {

// A seed spread over all 64 bits (SplitMix64's finaliser): nearby seeds give
// unrelated streams.
std::uint64_t mixSeed(std::uint64_t seed);

class Random {
 public:
  Random();                             // clock mode
  explicit Random(std::uint64_t seed);  // seeded mode

  void seed(std::uint64_t seed);  // switches to seeded mode
  void useClock();                // switches to clock mode
  bool seeded() const { return m_seed.has_value(); }

  // A new stream: from the clock, or in seeded mode from the seed and the
  // number of reseeds so far.
  void reseed();

  // Uniform integer 0..n-1; n must be at least 1.
  std::int32_t below(std::int32_t n);

  // A number that follows from where the source stands, for a search that
  // needs its own stream: reading it draws nothing, so the game's own draws
  // stay as they were, and it tells nothing of them.
  std::uint64_t peekSeed() const;

 private:
  std::uint64_t next();

  std::uint64_t m_state = 0;
  std::uint64_t m_reseeds = 0;
  std::optional<std::uint64_t> m_seed;
};

}  // namespace ardovance
