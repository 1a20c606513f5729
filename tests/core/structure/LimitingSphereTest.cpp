/*
 * Checks the penalty that holds a structure inside a sphere around its centre of mass. Structures
 * are built by hand with a few atoms placed at known distances, so each expected energy can be
 * worked out as the distance beyond the radius times the weight. The cases go from radius and
 * centre, through a single point, to sums over a range and over the whole structure.
 */
#include "HandBuiltStructure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The radius is one angstrom per nucleotide unless the user gave one.
TEST(LimitingSphereTest, RadiusComputedOrGivenByTheUser)
{
    auto s = makeHandBuiltStructure({14, 16});
    testing::internal::CaptureStderr();
    s->calcRadiusOfLimitingSphere();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\ncalculated limiting sphere radius:  30.000 [A]\n");
    EXPECT_EQ(s->limitingSphereRadius, 30.0);
    EXPECT_EQ(s->limitingSphereRadiusSqr, 900.0);

    testing::internal::CaptureStderr();
    s->setLimitingSphereRadius(12.5);
    s->setLimitingSphereWeight(0.25);
    // The 30 nucleotides would give 30 again, but the user's 12.5 has to survive this call,
    // together with its square, 156.25.
    s->calcRadiusOfLimitingSphere();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "limiting sphere radius value: 12.500000 was provided by the user\n"
              "weight for limiting sphere penalty: 0.250000 was provided by the user\n"
              "\nlimiting sphere radius wasn't calculated, because it had been provided by the user:   12.500 [A]\n");
    EXPECT_EQ(s->limitingSphereRadius, 12.5);
    EXPECT_EQ(s->limitingSphereRadiusSqr, 156.25);
    EXPECT_EQ(s->limitingSphereWeight, 0.25);
}

// The centre is the mean of the P, C4' and N atoms of the real nucleotides.
TEST(LimitingSphereTest, CentreOfMassLeavesOutDummiesAndBaseAtoms)
{
    auto s = makeHandBuiltStructure({3, 3});
    // All atoms start far away, so a dummy or a C2, C46 or MB atom that slipped into the mean
    // would shift it visibly.
    for (int i = 0; i < 8; ++i)
        placeNucleotide(*s, i, Point3D(100.0 + i, -50.0, 7.0));
    for (int i : {0, 1, 2, 4, 5, 6}) {
        Nucleotide_Base3Atoms& n = s->nucleotide(i);
        placeAtom(n.atomP, Point3D(i, 0, 0));
        placeAtom(n.atomC4, Point3D(0, i, 0));
        placeAtom(n.atomN, Point3D(0, 0, 3.0 * i));
    }
    s->calcRadiusOfGyrationParams();
    // The indices 0, 1, 2, 4, 5 and 6 sum to 18, and 6 nucleotides with 3 atoms each give the
    // divisor 18.
    EXPECT_DOUBLE_EQ(s->centerOfMass.x, 18.0 / 18);
    EXPECT_DOUBLE_EQ(s->centerOfMass.y, 18.0 / 18);
    EXPECT_DOUBLE_EQ(s->centerOfMass.z, 54.0 / 18);
    EXPECT_EQ(s->limitingSphereRadius, 6.0);
}

TEST(LimitingSphereTest, PenaltyGrowsLinearlyOutsideTheSphere)
{
    auto s = makeHandBuiltStructure({3});
    s->centerOfMass = Point3D(1, 2, 3);
    s->setLimitingSphereRadius(10.0);
    struct Case {
        double distance;
        double weight;
        double penalty;
    };
    // The surface itself costs nothing; at distance 12 and weight 2.5 the penalty is (12 - 10) *
    // 2.5 = 5.
    const Case cases[] = {{0.0, 1.0, 0.0}, {9.99, 1.0, 0.0}, {10.0, 1.0, 0.0}, {12.0, 1.0, 2.0}, {12.0, 2.5, 5.0}};
    for (const Case& c : cases) {
        s->limitingSphereWeight = c.weight;
        EXPECT_DOUBLE_EQ(s->limitingSpherePenalty(s->centerOfMass + Point3D(0, c.distance, 0)), c.penalty)
            << c.distance;
    }
}

// A chain's dummy is left out of a range that ends with it; Before reads the
// confirmed positions; the total covers every real nucleotide and clears
// the confirmed copy.
TEST(LimitingSphereTest, RangesTotalAndPartialUpdate)
{
    auto s = makeHandBuiltStructure({3, 3});
    s->setLimitingSphereRadius(10.0);
    for (int i = 0; i < 8; ++i)
        placeNucleotide(*s, i, Point3D(0, 0, 0));
    // The dummy would add 90 if it were scored.
    placeNucleotide(*s, 3, Point3D(100, 0, 0));
    placeAtom(s->nucleotide(2).atomN, Point3D(0, 11, 0));
    placeAtom(s->nucleotide(4).atomP, Point3D(0, 0, -13));
    placeAtom(s->nucleotide(6).atomC2, Point3D(0, 0, 50));

    Range range;
    range.first = 2;
    range.last = 3;
    EXPECT_DOUBLE_EQ(s->calcRadiusGyrationEnergyAfter(range), 1.0);

    s->radiusGyrationEnergyBefore = 8.0;
    // N(2) adds 1 and P(4) adds 3; C2(6), though 40 outside, adds nothing.
    EXPECT_DOUBLE_EQ(s->calcTotalRadiusGyrationEnergy(), 4.0);
    EXPECT_EQ(s->radiusGyrationEnergy, 4.0);
    EXPECT_EQ(s->radiusGyrationEnergyBefore, 0.0);

    s->radiusGyrationEnergyBefore = 4.0;
    // Only the trial position changes, so Before still finds N(2) at 11 while After finds it at
    // 14.5.
    s->nucleotide(2).atomN.coord = Point3D(0, 0, 14.5);
    EXPECT_DOUBLE_EQ(s->calcRadiusGyrationEnergyBefore(range), 1.0);
    s->calcPartialRadiusGyrationEnergy(range);
    // The update swaps the range's old share for its new one: 4 - 1 + 4.5 = 7.5.
    EXPECT_DOUBLE_EQ(s->radiusGyrationEnergy, 7.5);
}

}  // namespace
