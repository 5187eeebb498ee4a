/*
 * Each draw steps a 64-bit state with wrapping arithmetic and scrambles the state from before the
 * step, while the shared generator seeds itself once.
 */
#include "engine/base/Random.h"

#include <chrono>
#include <cstdlib>

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;  // any odd constant
}  // namespace

void Random::reseed(uint64_t seed) {
  state_ = 0;
  next();
  // The step from zero leaves just the increment; the seed is added to it and then stirred in by a
  // second step.
  state_ += seed;
  next();
}

uint32_t Random::next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = uint32_t(old >> 59u);
  // The mask turns a left shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Random::below(uint32_t bound) {
  if (bound == 0) return 0;
  // Draws below this threshold would make the low results more likely.
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = next();
    // With bound 6 the threshold is 4, so 0 to 3 are redrawn.
    if (r >= threshold) return r % bound;
  }
}

uint64_t Random::startingSeed() {
  const char* setting = std::getenv("PLATTERY_SEED");
  if (setting && *setting) {
    char* end = nullptr;
    unsigned long long value = std::strtoull(setting, &end, 10);
    if (end && *end == '\0') return value;
  }
  return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

Random& Random::game() {
  static Random random(startingSeed());
  return random;
}

}  // namespace engine
