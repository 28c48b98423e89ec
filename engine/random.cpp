/*
 * Sets and renews the generator's state, either from the clock or repeatably from a stored seed
 * and a reseed count.
 */
#include "random.h"

#include <chrono>

namespace ardovance {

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
  // Must be cleared first, or reseed would take the seeded branch.
  m_seed.reset();
  reseed();
}

void Random::reseed() {
  if (m_seed) {
    ++m_reseeds;
    m_state = mix(*m_seed ^ mix(m_reseeds * 0x9e3779b97f4a7c15ULL));
  } else {
    // Mixing in the old state keeps the new stream from depending on the clock alone.
    m_state = mix(clockSeed() ^ m_state);
  }
}

std::uint64_t Random::peekSeed() const { return mix(mix(m_state) ^ 0x5851f42d4c957f2dULL); }

}  // namespace ardovance
