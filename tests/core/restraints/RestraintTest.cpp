/*
 * Checks the scores a restraint gives to a distance, without any structure: a small subclass fixes
 * the bounds, and the tests pass distances straight to calcFinal, slope and well.
 */
#include "restraints/Restraint.h"

#include <gtest/gtest.h>

namespace {

struct FixedRestraint : Restraint {
    // Every test distance is judged against the bounds 5.0 and 8.0; weight and mode are left to
    // the test.
    FixedRestraint(double weight, int mode) : Restraint(5.0, 8.0, weight, mode, 0, 1) {}
    void showRestrDist() override {}
    double calcEnergyAfter() override { return 0.0; }
    double calcEnergyBefore() override { return 0.0; }
};

TEST(RestraintTest, FinalScoreBySlopeWellOrFunnel)
{
    // Mode 1 charges the weight per unit outside the bounds: 9.0 gives 2 * (9 - 8) = 2 and 3.0
    // gives 2 * (5 - 3) = 4. Mode 2 gives -weight inside, bounds included, and 0 outside. Mode 3
    // fades outside: 1.5 beyond a bound leaves -1, and 3 beyond leaves 0. Modes 0 and 4 score 0.
    const struct {
        int mode;
        double weight, distance, score;
    } cases[] = {
        {1, 2.0, 5.0, 0.0},  {1, 2.0, 6.5, 0.0},  {1, 2.0, 8.0, 0.0},  {1, 2.0, 9.0, 2.0},   {1, 2.0, 3.0, 4.0},
        {2, 2.0, 5.0, -2.0}, {2, 2.0, 6.5, -2.0}, {2, 2.0, 8.0, -2.0}, {2, 2.0, 4.9, 0.0},   {2, 2.0, 8.1, 0.0},
        {3, 2.0, 6.5, -2.0}, {3, 2.0, 9.5, -1.0}, {3, 2.0, 3.5, -1.0},  {3, 2.0, 11.0, 0.0},  {3, 2.0, 1.0, 0.0},
        {0, 2.0, 9.0, 0.0},  {4, 2.0, 6.5, 0.0},  {1, -2.0, 9.0, -2.0}, {2, -2.0, 6.5, 2.0},
    };
    for (const auto& c : cases) {
        const FixedRestraint restraint(c.weight, c.mode);
        EXPECT_DOUBLE_EQ(restraint.calcFinal(c.distance), c.score)
            << "mode " << c.mode << ", weight " << c.weight << ", distance " << c.distance;
    }
}

TEST(RestraintTest, UnweightedSlopeAndWell)
{
    // The weight of 2.0 must not show in these results: 9.5 gives 9.5 - 8 = 1.5, not 3.
    const FixedRestraint restraint(2.0, 1);
    EXPECT_DOUBLE_EQ(restraint.slope(9.5), 1.5);
    EXPECT_DOUBLE_EQ(restraint.slope(4.0), 1.0);
    EXPECT_DOUBLE_EQ(restraint.slope(7.0), 0.0);
    EXPECT_DOUBLE_EQ(restraint.well(7.0), -1.0);
    EXPECT_DOUBLE_EQ(restraint.well(8.5), 0.0);
}

}  // namespace
