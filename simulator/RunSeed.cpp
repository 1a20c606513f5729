#include "RunSeed.h"

#include "WallClock.h"

#include <cstdint>

namespace {

// An odd step (the golden ratio times 2^32): adding it r times gives 2^32
// different low words for r = 0 ... 2^32 - 1.
constexpr uint64_t REPLICA_SEED_STEP = 0x9E3779B9u;

}  // namespace

long long runSeedOf(const InputParam& param)
{
    if (param.randomSeed != 0)
        return param.randomSeed;
    const WallClock clock = WallClock::now();
    return clock.seconds + clock.milliseconds;
}

long long replicaSeed(long long runSeed, int replicaIndex)
{
    const uint64_t seed = static_cast<uint64_t>(runSeed) + static_cast<uint64_t>(replicaIndex) * REPLICA_SEED_STEP;
    return static_cast<long long>(seed);
}
