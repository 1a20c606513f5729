/*
 * Checks that the seeds derived for the replicas of a run differ, and that a run without a seed
 * takes one from the clock.
 */
#include "RunSeed.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

namespace {

TEST(RunSeedTest, ReplicaSeedsDifferInTheBitsAGeneratorUses)
{
    // 0xFFFFFFFF fills the low 32 bits, and the last two values are the ends of the range.
    for (const long long runSeed : {1LL, 7LL, -9LL, 0xFFFFFFFFLL, LLONG_MAX, LLONG_MIN}) {
        EXPECT_EQ(replicaSeed(runSeed, 0), runSeed);
        std::set<uint32_t> lowWords;
        // 40 is the largest number of replicas that ReplicaExchangeMethod accepts.
        for (int r = 0; r < 40; ++r)
            lowWords.insert(static_cast<uint32_t>(replicaSeed(runSeed, r)));
        EXPECT_EQ(lowWords.size(), 40u) << runSeed;
    }
    // Two runs with the same seed give their replicas the same seeds.
    EXPECT_EQ(replicaSeed(7, 3), replicaSeed(7, 3));
}

TEST(RunSeedTest, WithoutSeedTheClockGivesOne)
{
    InputParam param;
    param.randomSeed = 42;
    EXPECT_EQ(runSeedOf(param), 42);
    param.randomSeed = 0;
    // The seconds since 1970 passed this bound in 2001.
    EXPECT_GT(runSeedOf(param), 1000000000LL);
}

}  // namespace
