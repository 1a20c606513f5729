#include "RestraintStructureTest.h"

#include "restraints/CoaxialStackRestraint.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using CoaxialStackRewardsTest = RestraintStructureTest;

// A junction step x, x + 1 (both paired, not into one helix) joins x to the
// partner of x + 1 and x + 1 to the partner of x; nothing else is rewarded.
TEST_F(CoaxialStackRewardsTest, OnlyJunctionStepsBetweenTwoHelicesAreRewarded)
{
    using Relations = std::set<std::pair<int, int>>;
    const struct {
        const char* sequence;
        const char* brackets;
        Relations rewarded;
    } cases[] = {
        {"GGGGAAAACCCC", "((((....))))\n", {}},
        // Two hairpins without a nucleotide between them: 7 pairs with 0, 8 with 15.
        {"GGAAAACCGGAAAACC", "((....))((....))\n", {{0, 8}, {7, 15}}},
        // One nucleotide between them: no stack.
        {"GGAAAACCAGGAAAACC", "((....)).((....))\n", {}},
        // A bulge: the strand across from it stays in one helix.
        {"GGAGGAAAACCCC", "((.((....))))\n", {}},
        // Two single pairs side by side are two helices.
        {"GAAAACGAAAAC", "(....)(....)\n", {{0, 6}, {5, 11}}},
        // Three stems meeting without linkers in a closed junction: three steps.
        {"GGGGAAAACCGGAAAACCCC", "((((....))((....))))\n", {{1, 9}, {2, 18}, {9, 17}, {2, 10}, {1, 17}, {10, 18}}},
        // A pseudoknot whose stems stack: 9 (second line) pairs with 18, 10 with 3.
        {"GGGGAACCCCAAAAAACCCCAA", "((((......))))........\n......((((........))))\n", {{3, 9}, {10, 18}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brackets);
        build(c.sequence);
        s.coaxialStackingWeight = 1.0;
        readRestraints("", c.brackets);
        Relations expected;
        for (const auto& [a, b] : c.rewarded)
            expected.insert(std::minmax(a, b));
        EXPECT_EQ(relationsOf<CoaxialStackRestraint>(), expected);
    }
}

}  // namespace
