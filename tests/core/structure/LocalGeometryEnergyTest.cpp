#include "SequenceStructureTest.h"

#include <cmath>
#include <string>

namespace {

using LocalGeometryEnergyTest = SequenceStructureTest;

Range localRange(int first, int last)
{
    Range range;
    range.first = first;
    range.last = last;
    return range;
}

// Sum of the local terms by count, on the initial circle.
double uniformSum(const UniformLocalTerms& t, int bonds, int anglesAtP, int torsions)
{
    return bonds * (t.bondPC4 + t.bondC4P + t.angleAtC4) + anglesAtP * t.angleAtP + torsions * t.etaTheta;
}

// One chain F = 0, 1, L = 2 and its dummy D = 3: the total holds three bonds
// of each kind and three angles at C4', but two angles at P and two eta-theta
// pairs, whose last ones reach the dummy.
TEST_F(LocalGeometryEnergyTest, TotalOfAThreeNucleotideChain)
{
    auto s = build("GAC");
    const double total = s->calcTotalLocalGeomEnergy();
    EXPECT_EQ(total, s->localGeomEnergy);

    const UniformLocalTerms t = uniformLocalTerms(*s);
    EXPECT_NEAR(total, uniformSum(t, 3, 2, 2), 1e-9);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_NEAR(s->nucleotide(i).distPC4, 3.84, 1e-9) << i;
        EXPECT_NEAR(s->nucleotide(i).distC4P, 3.84, 1e-9) << i;
        EXPECT_NEAR(s->nucleotide(i).angleC4, s->nucleotide(0).angleC4, 1e-12) << i;
    }
    EXPECT_NEAR(s->nucleotide(1).angleP, s->nucleotide(0).angleP, 1e-12);
    EXPECT_EQ(s->nucleotide(2).angleP, 0.0) << "no angle at the dummy's P";
    EXPECT_EQ(s->nucleotide(3).distPC4, 0.0) << "the dummy has no bonds of its own";
}

// The terms a range scores, by count: a range that starts the chain has no
// torsion before it, a range that ends at the chain's last nucleotide or its
// dummy has no angle at P beyond it.
TEST_F(LocalGeometryEnergyTest, RangesScoreTheTermsOfTheirNucleotides)
{
    struct Case {
        int first;
        int last;
        int bonds;
        int anglesAtP;
        int torsions;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 1}, {1, 1, 1, 1, 2}, {2, 2, 1, 0, 1}, {2, 3, 1, 0, 1},
        {1, 2, 2, 1, 2}, {0, 3, 3, 2, 2}, {3, 3, 0, 0, 0},
    };
    auto s = build("GAC");
    s->calcTotalLocalGeomEnergy();
    const UniformLocalTerms t = uniformLocalTerms(*s);
    confirmAll(*s);
    for (const Case& c : cases) {
        const Range range = localRange(c.first, c.last);
        const double expected = uniformSum(t, c.bonds, c.anglesAtP, c.torsions);
        EXPECT_NEAR(s->calcLocalGeomEnergyAfter(range), expected, 1e-9) << c.first << ".." << c.last;
        EXPECT_NEAR(s->calcLocalGeomEnergyBefore(range), expected, 1e-9) << c.first << ".." << c.last;
    }
}

// Position constraints count for the real nucleotides of the range only.
TEST_F(LocalGeometryEnergyTest, ConstraintsOfARangeEndingAtTheDummy)
{
    auto s = build("GAC");
    const Range range = localRange(2, 3);
    const double free = s->calcLocalGeomEnergyAfter(range);
    for (int i : {2, 3}) {
        Atom& p = s->nucleotide(i).atomP;
        p.coordInitial_ptr = std::make_unique<Point3D>(p.coord + Point3D(0, 0, 0.5 + i));
        p.bFactor = 0.5;
    }
    // P(2) lies 2.5 A from its anchor, 2 A beyond its free radius.
    EXPECT_NEAR(s->calcLocalGeomEnergyAfter(range) - free, 4.0, 1e-9);
}

// Flat angles of straight and folded-back bonds, and of a bond of zero
// length, whose angle is left undefined by its direction.
TEST_F(LocalGeometryEnergyTest, DegenerateFlatAngles)
{
    struct Case {
        Point3D nextP;
        double angle;
    };
    const Case cases[] = {
        {Point3D(0, 0, 7.68), PI},
        {Point3D(0, 0, 0), 0.0},
        {Point3D(0, 0, 3.84), PI},
    };
    for (const Case& c : cases) {
        auto s = build("GAC");
        s->nucleotide(0).atomP.coord = Point3D(0, 0, 0);
        s->nucleotide(0).atomC4.coord = Point3D(0, 0, 3.84);
        s->nucleotide(1).atomP.coord = c.nextP;
        s->nucleotide(0).reCalc();
        s->calcLocalGeomEnergyAfter(localRange(0, 0));
        EXPECT_EQ(s->nucleotide(0).angleC4, c.angle) << c.nextP.z;
    }
}

// The flat angles are the angles between the bonds, within the resolution of
// the arc-cosine table.
TEST_F(LocalGeometryEnergyTest, FlatAnglesOfTheCircle)
{
    auto s = build("GGAC");
    s->calcTotalLocalGeomEnergy();
    const Nucleotide_Base3Atoms& n = s->nucleotide(1);
    const Point3D& nextP = s->nucleotide(2).atomP.coord;
    const Point3D& nextC4 = s->nucleotide(2).atomC4.coord;
    EXPECT_NEAR(n.angleC4, (n.atomP.coord - n.atomC4.coord).anglePrecise(nextP - n.atomC4.coord), 0.01);
    EXPECT_NEAR(n.angleP, (n.atomC4.coord - nextP).anglePrecise(nextC4 - nextP), 0.01);
}

// Before reads the bond lengths, angles and eta-theta terms kept at the last
// confirmation, whatever the atoms do since.
TEST_F(LocalGeometryEnergyTest, BeforeReadsTheConfirmedState)
{
    auto s = build("GGACU");
    s->calcTotalLocalGeomEnergy();
    confirmAll(*s);
    const Range range = localRange(1, 2);
    const double confirmed = s->calcLocalGeomEnergyAfter(range);

    s->nucleotide(2).atomP.coord = s->nucleotide(2).atomP.coord + Point3D(0.7, -0.4, 0.3);
    s->nucleotide(1).reCalc();
    s->nucleotide(2).reCalc();
    const double moved = s->calcLocalGeomEnergyAfter(range);
    EXPECT_NE(moved, confirmed);
    EXPECT_EQ(s->calcLocalGeomEnergyBefore(range), confirmed);

    s->localGeomEnergyBefore = 10.0;
    s->calcPartialLocalGeomEnergy(range);
    EXPECT_NEAR(s->localGeomEnergy, 10.0 - confirmed + moved, 1e-12);
}

// Each weight multiplies its tables, which report it, and then is reported.
TEST_F(LocalGeometryEnergyTest, ReweightingScalesItsTermsAndReports)
{
    struct Case {
        void (RNAStructure::*reWeight)(double);
        std::string messages;
        int bonds;
        int anglesAtC4;
        int anglesAtP;
        int torsions;
    };
    const Case cases[] = {
        {&RNAStructure::reWeightBonds,
         "scaling: histogram dist_PC.data.new_hist was multiplied by 2.000000\n"
         "scaling: histogram dist_CP.data.new_hist was multiplied by 2.000000\n"
         "bond terms were reweighted by factor 2.000000 provided by the user\n",
         3, 0, 0, 0},
        {&RNAStructure::reWeightAngles,
         "scaling: histogram angle_PCP.data.new_hist was multiplied by 2.000000\n"
         "scaling: histogram angle_CPC.data.new_hist was multiplied by 2.000000\n"
         "flat angle terms were reweighted by factor 2.000000 provided by the user\n",
         0, 3, 2, 0},
        {&RNAStructure::reWeightCorrEtaTheta,
         "scaling: histogram eta_theta.data.new_hist was multiplied by 2.000000\n"
         "eta-theta term was reweighted by factor 2.000000 provided by the user\n",
         0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        auto s = build("GAC");
        const double before = s->calcTotalLocalGeomEnergy();
        const UniformLocalTerms t = uniformLocalTerms(*s);
        testing::internal::CaptureStderr();
        ((*s).*c.reWeight)(2.0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.messages);
        const double added = c.bonds * (t.bondPC4 + t.bondC4P) + c.anglesAtC4 * t.angleAtC4 +
                             c.anglesAtP * t.angleAtP + c.torsions * t.etaTheta;
        EXPECT_NEAR(s->calcTotalLocalGeomEnergy(), before + added, 1e-9);
    }
}

}  // namespace
