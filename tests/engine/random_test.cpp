// The game's random source: the same numbers from the same seed on every
// platform, bounded draws without bias, and the seed a setting can fix.
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using engine::Random;

TEST(Random, TheSameSeedDrawsTheSameNumbersEverywhere) {
  // PCG32 (XSH-RR) as published, with this generator's seeding: fixed
  // numbers, so a change of compiler or platform cannot change a draw.
  Random random(42);
  std::vector<uint32_t> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(random.next());
  // Worked out by hand from the published algorithm, outside this code.
  EXPECT_EQ(drawn, (std::vector<uint32_t>{3270867926u, 1795671209u, 1924641435u, 1143034755u}));
  Random again(42);
  for (uint32_t n : drawn) EXPECT_EQ(again.next(), n);
  Random other(43);
  EXPECT_NE(other.next(), drawn[0]);
  random.reseed(42);
  EXPECT_EQ(random.next(), drawn[0]);
}

TEST(Random, BelowStaysInRangeAndReachesEveryValue) {
  Random random(7);
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 10000; ++i) {
    uint32_t d = random.below(10);
    ASSERT_LT(d, 10u);
    ++seen[d];
  }
  for (int count : seen) EXPECT_NEAR(count, 1000, 150);
  EXPECT_EQ(random.below(1), 0u);
  EXPECT_EQ(random.below(0), 0u);
}

TEST(Random, TheSeedSettingFixesTheStartAndAnythingElseLeavesItToTheClock) {
  setenv("PLATTERY_SEED", "12345", 1);
  EXPECT_EQ(Random::startingSeed(), 12345u);
  for (const char* bad : {"", "12x", "seed"}) {
    setenv("PLATTERY_SEED", bad, 1);
    EXPECT_NE(Random::startingSeed(), 12345u) << bad;
  }
  unsetenv("PLATTERY_SEED");
}
