// The game's one source of random numbers: PCG32 (O'Neill's permuted
// congruential generator, XSH-RR output), integers only, so every platform
// and compiler draws the same numbers from the same seed.
//
// - Random::game() is seeded from the clock when first used, unless the
//   environment variable PLATTERY_SEED holds a decimal number: then that
//   number is the seed, and tests and scripts see the same draws every run.
// - Not for secrets; main thread only.
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { reseed(seed); }
  void reseed(uint64_t seed);

  uint32_t next();
  // Uniform in [0, bound), without modulo bias; 0 when bound is 0.
  uint32_t below(uint32_t bound);

  static Random& game();
  // The PLATTERY_SEED setting when it is a number, else the clock.
  static uint64_t startingSeed();

 private:
  uint64_t state_ = 0;
};

}  // namespace engine
