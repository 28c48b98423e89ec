/*
 * Steps a 64-bit state by a fixed amount and mixes it into each draw. Whether m_seed holds a value
 * decides if reseeding uses the clock or the seed.
 */
#include "random.h"

#include <chrono>

namespace ardovance {

std::uint64_t mixSeed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

namespace {

std::uint64_t mix(std::uint64_t z) { return mixSeed(z); }

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

Random::Random() : m_state(mix(clockSeed())) {}

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
  m_seed = seed;
  m_reseeds = 0;
  m_state = mix(seed);
}

void Random::useClock() {
  m_seed.reset();
  reseed();
}

void Random::reseed() {
  if (m_seed) {
    ++m_reseeds;
    // Depends on the seed and the reseed count, not on how many numbers were drawn before.
    m_state = mix(*m_seed ^ mix(m_reseeds * 0x9e3779b97f4a7c15ULL));
  } else {
    // The old state is mixed in so that equal clock readings need not repeat a stream.
    m_state = mix(clockSeed() ^ m_state);
  }
}

std::uint64_t Random::next() {
  m_state += 0x9e3779b97f4a7c15ULL;
  return mix(m_state);
}

std::uint64_t Random::peekSeed() const { return mix(mix(m_state) ^ 0x5851f42d4c957f2dULL); }

std::int32_t Random::below(std::int32_t n) {
  // A range of one value uses up no draw.
  if (n <= 1) return 0;
  // Multiply-shift keeps the reduction the same on every platform.
  const std::uint64_t high = next() >> 32;
  // For n = 6, a high half of 2147483648 (half of the range) gives 3.
  return static_cast<std::int32_t>((high * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace ardovance
