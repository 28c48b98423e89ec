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
inline std::uint64_t mixSeed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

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

// Inline: a computer's turn draws in its inner loops.
inline std::uint64_t Random::next() {
  m_state += 0x9e3779b97f4a7c15ULL;
  return mixSeed(m_state);
}

inline std::int32_t Random::below(std::int32_t n) {
  if (n <= 1) return 0;
  // Multiply-shift keeps the reduction the same on every platform.
  const std::uint64_t high = next() >> 32;
  return static_cast<std::int32_t>((high * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace ardovance
