#include "restraints/PairContactShortfall.h"

#include <gtest/gtest.h>

namespace {

// The shortfall of a restrained pair from a contact: nothing inside the
// targets, then linear in each Mahalanobis distance and in the cosine.
TEST(PairContactShortfallTest, GrowsLinearlyBeyondEachTarget)
{
    struct Case {
        double second, first, cosine, shortfall;
    };
    const Case cases[] = {
        {0.0, 0.0, -1.0, 0.0},   // a perfect pair
        {1.5, 1.5, -0.8, 0.0},   // on every target
        {2.5, 1.0, -1.0, 1.0},   // one base's middle point one unit too far
        {1.0, 4.5, -0.9, 3.0},   // the other's, three units
        {1.0, 1.0, -0.6, 1.0},   // planes tilted: 0.2 beyond the cosine target at slope 5
        {3.5, 2.5, 1.0, 12.0},   // stacked planes far from the ellipsoids: 2 + 1 + 9
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pairContactShortfall(c.second, c.first, c.cosine), c.shortfall, 1e-12)
            << c.second << " " << c.first << " " << c.cosine;
}

}  // namespace
