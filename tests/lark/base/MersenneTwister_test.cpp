/*
 * Checks the Mersenne Twister through the global SRand and Rand and through MersenneTwister
 * objects. The tests compare known output values, check that seed 0 and the default seed give seed
 * 4357's sequence, and check that reseeding restarts the sequence even after the state has been
 * regenerated.
 */
#include "lark/base/MersenneTwister.h"

#include <gtest/gtest.h>

namespace Lark {
namespace {

TEST(MersenneTwisterTest, KnownOutputsAfterSeed4357AndSeedZero) {
  // Seed 0 must give the same first outputs as seed 4357.
  for (uint32_t seed : {4357u, 0u}) {
    SRand(seed);
    EXPECT_EQ(Rand(), 1362922229) << seed;
    EXPECT_EQ(Rand(), 2143450242) << seed;
    EXPECT_EQ(Rand(), 44471691) << seed;
  }
}

TEST(MersenneTwisterTest, DefaultSeedAndReseedRepeat) {
  MersenneTwister fresh;
  EXPECT_EQ(fresh.Next(), 1362922229);

  MersenneTwister a;
  MersenneTwister b;
  a.SetSeed(123456);
  // Run past one full regeneration of the state.
  for (int i = 0; i < 1000; ++i)
    a.Next();
  a.SetSeed(123456);
  b.SetSeed(123456);
  for (int i = 0; i < 1300; ++i) {
    int value = a.Next();
    ASSERT_EQ(value, b.Next());
    // Every output must be non-negative.
    ASSERT_GE(value, 0);
  }
}

} // namespace
} // namespace Lark
