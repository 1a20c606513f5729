#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The structure's generator is drand48's, draw for draw, from the state
// srand48 would give the same seed (srand48 keeps the low 32 bits of it).
TEST(RandomDrawsTest, StructureGeneratorMatchesDrand48)
{
    ::testing::internal::CaptureStderr();
    RNAStructure s;
    ::testing::internal::GetCapturedStderr();
    for (uint64_t seed : {0ull, 1ull, 42ull, 123456789ull, 2147483647ull, 4294967295ull, 0x100000005ull}) {
        s.randState = seededRand48State(seed);
        srand48(static_cast<long>(seed));
        for (int draw = 0; draw < 1000; ++draw)
            ASSERT_EQ(s.drawUniform(), drand48()) << "seed " << seed << " draw " << draw;
    }
}

// Two structures built and seeded alike make the same moves and decisions
// and stay identical bit for bit; another seed takes another path.
TEST(RandomDrawsTest, SameSeedGivesTheSameRun)
{
    const char* chains = "GGACUUCGAC GCAUGCAU";
    ProbeStructure first, second, other;
    setUpLikeARun(first, chains, 31, 1.0);
    setUpLikeARun(second, chains, 31, 1.0);
    setUpLikeARun(other, chains, 32, 1.0);
    for (ProbeStructure* s : {&first, &second, &other}) {
        s->fractionOfFragmentMoves = 0.1;
        s->fractionOfNitrogenAtomMoves = 0.1;
        s->fractionOfOneAtomMoves = s->fractionOfTwoAtomsMoves = 0.4;
    }
    for (int step = 0; step < 30; ++step) {
        first.simulationStep();
        second.simulationStep();
        other.simulationStep();
        ASSERT_EQ(first.randState, second.randState) << "step " << step;
        ASSERT_EQ(first.partialEnergyCalls, second.partialEnergyCalls) << "step " << step;
        ASSERT_EQ(energySnapshot(first), energySnapshot(second)) << "step " << step;
        ASSERT_EQ(nucleotideSnapshot(first), nucleotideSnapshot(second)) << "step " << step;
    }
    EXPECT_GT(first.nAcceptedMetropolis, 0);
    EXPECT_GT(first.nAcceptedDownhill, 0);
    EXPECT_NE(nucleotideSnapshot(first), nucleotideSnapshot(other));
}

}  // namespace
