/*
 * Checks the energy terms between two coarse-grained bases, their Watson-Crick contact and
 * aberrance, and the text a nucleotide writes about itself. The energy tests place bases by hand
 * and bind histograms that hold one constant value, so an expected energy is that constant times
 * the number of counted terms and their weight. Most terms come in an After form, which reads
 * current positions and axes, and a Before form, which reads the confirmed ones; tests pull the
 * two states apart to see which one is used. Where a term takes a last argument, 0 means the view
 * of the calling base alone and 1 adds the partner's view, except for the aberrance, where it
 * switches the penalty on. The writer tests compare complete text from a small linked chain.
 */
#include "core/nucleotide/HandBuiltBase.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const Point3D X_AXIS(1, 0, 0);
const Point3D Y_AXIS(0, 1, 0);
const Point3D Z_AXIS(0, 0, 1);
// Beyond the range of the backbone terms measured from a base near the origin, so an atom put here
// contributes nothing and the other atom can be tested alone.
const Point3D FAR_AWAY(50, 50, 50);
// Base type codes as stored in baseType. A type of -1 marks a dummy, which takes no part in
// scoring.
constexpr int A = 0, C = 1, G = 2, U = 3;

// The nucleotides receive raw pointers to the histograms, which the fixture owns, so bases built
// inside a test body must not outlive it. The four constants differ, so a wrong table shows up in
// the sum.
class BasePairTermTest : public ::testing::Test {
protected:
    // Fills each slot with the same histogram, so the expected energy does not depend on which
    // slot a pair of base types selects.
    void bindPairHistograms(Nucleotide_Base3Atoms& n)
    {
        for (Histogram3D*& h : n.baseBaseHistograms)
            h = pairHistogram.get();
    }

    // Declared first because members are constructed in order and destroyed in reverse: the
    // working directory exists before the histograms are made and is still there when they go.
    ScopedWorkDir dir;
    std::unique_ptr<Histogram3D> pairHistogram = uniformHistogram("pair.hist", 2.0f);
    std::unique_ptr<Histogram3D> exVolHistogram = uniformHistogram("exvol.hist", 0.25f);
    std::unique_ptr<Histogram3D> c4Histogram = uniformHistogram("c4.hist", 1.0f);
    std::unique_ptr<Histogram3D> pHistogram = uniformHistogram("p.hist", 0.5f);
};

TEST_F(BasePairTermTest, BaseBaseHistogramCountsWithinPlaneHeightWeightedByPlaneAlignment)
{
    const struct {
        const char* what;
        Point3D middle, axis, normal;
        double energy;
    } cases[] = {
        {"parallel, 5.99 above", {3, 5.99, 0}, X_AXIS, Y_AXIS, 2.0},
        {"parallel, 6.0 above", {3, 6.0, 0}, X_AXIS, Y_AXIS, 0.0},
        {"parallel, 5.99 below", {3, -5.99, 0}, X_AXIS, Y_AXIS, 2.0},
        {"parallel, 6.0 below", {3, -6.0, 0}, X_AXIS, Y_AXIS, 0.0},
        {"antiparallel", {3, 0, 0}, X_AXIS, Y_AXIS * -1.0, 2.0},
        {"perpendicular", {5, 0, 0}, Z_AXIS, X_AXIS, 0.0},
        {"tilted by 60 degrees", {3, 0, 0}, X_AXIS, {0, 0.5, std::sqrt(0.75)}, 2.0 * std::sqrt(0.5)},
    };
    // The arguments are type, middle point, first pairing axis and plane normal. This base lies in
    // the plane y = 0, so the y coordinate of a partner is its height above that plane.
    HandBuiltBase own(A, {0, 0, 0}, X_AXIS, Y_AXIS);
    bindPairHistograms(own.nucleotide);
    for (const auto& c : cases) {
        HandBuiltBase partner(U, c.middle, c.axis, c.normal);
        // With 0 as the last argument only this base's view counts, so the partner needs no
        // histograms. A newly built base has equal current and confirmed states, hence the same
        // value from both forms.
        EXPECT_NEAR(own.nucleotide.calc_BaseBaseEnergyAfter(&partner.nucleotide, 0), c.energy, 1e-12) << c.what;
        EXPECT_NEAR(own.nucleotide.calc_BaseBaseEnergyBefore(&partner.nucleotide, 0), c.energy, 1e-12) << c.what;
    }
}

// The normals are Y and X, so their dot product is 0 and the 2.0 of the pair histogram drops out.
// The excluded volume is not scaled by the alignment, which leaves 4 * 0.25 = 1.0.
TEST_F(BasePairTermTest, PerpendicularPlanesKeepOnlyTheExcludedVolume)
{
    HandBuiltBase own(A, {0, 0, 0}, X_AXIS, Y_AXIS);
    HandBuiltBase partner(A, {5, 0, 0}, Z_AXIS, X_AXIS);
    bindPairHistograms(own.nucleotide);
    own.nucleotide.baseExVolHistogram = exVolHistogram.get();
    // The partner's middle point, N, C2 and C4/C6, each 0.25.
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseBaseEnergyAfter(&partner.nucleotide, 0), 1.0);
}

// The cutoff belongs to the ordered pair of types, so swapping the two bases can change the result
// even though the distance stays the same.
TEST_F(BasePairTermTest, ExcludedVolumeRangeDependsOnWhichBaseLooks)
{
    // Middle points 8 A apart: 64 is beyond 62.41 (a C seen from an A) but
    // within 67.24 (an A seen from a C) and 82.81 (an A seen from an A).
    HandBuiltBase a(A, {0, 0, 0}, X_AXIS, Y_AXIS);
    HandBuiltBase c(C, {8, 0, 0}, X_AXIS, Y_AXIS);
    HandBuiltBase otherA(A, {8, 0, 0}, X_AXIS, Y_AXIS);
    // All three share the table, because with 1 as the last argument the partner's own histogram
    // is read too.
    for (HandBuiltBase* base : {&a, &c, &otherA})
        base->nucleotide.baseExVolHistogram = exVolHistogram.get();

    EXPECT_DOUBLE_EQ(a.nucleotide.calc_BaseBaseEnergyAfter(&c.nucleotide, 0), 0.0);
    EXPECT_DOUBLE_EQ(c.nucleotide.calc_BaseBaseEnergyAfter(&a.nucleotide, 0), 1.0);
    // The sum of both views: 0.0 from the A looking at the C plus 1.0 from the C looking at the A.
    EXPECT_DOUBLE_EQ(a.nucleotide.calc_BaseBaseEnergyAfter(&c.nucleotide, 1), 1.0);
    // Both directions use the A-A cutoff here, and 64 is below 82.81, so each view adds 1.0.
    EXPECT_DOUBLE_EQ(a.nucleotide.calc_BaseBaseEnergyAfter(&otherA.nucleotide, 1), 2.0);
}

// place() changes only the current state, so After follows each move while Before stays at 4.0,
// which is 2.0 from each of the two views.
TEST_F(BasePairTermTest, BeforeFormReadsConfirmedPositionsAndAxes)
{
    HandBuiltBase own(A, {0, 0, 0}, X_AXIS, Y_AXIS);
    // Height 2 above the plane with parallel normals, so the pair starts well inside the limit.
    HandBuiltBase partner(G, {3, 2, 0}, X_AXIS, Y_AXIS);
    bindPairHistograms(own.nucleotide);
    bindPairHistograms(partner.nucleotide);
    Nucleotide_Base3Atoms* other = &partner.nucleotide;
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseBaseEnergyAfter(other, 1), 4.0);

    partner.place({3, 2, 0}, Z_AXIS, X_AXIS);  // turned perpendicular, not confirmed
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseBaseEnergyAfter(other, 1), 0.0);
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseBaseEnergyBefore(other, 1), 4.0);

    // The normals are parallel again, so the zero now comes from the height of 7 alone. The step
    // before tested the axes; this one tests the position.
    partner.place({3, 7, 0}, X_AXIS, Y_AXIS);  // lifted out of the plane
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseBaseEnergyAfter(other, 1), 0.0);
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseBaseEnergyBefore(other, 1), 4.0);

    // Restores the current state from the confirmed one, so After agrees with Before again.
    partner.nucleotide.turnBack();
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseBaseEnergyAfter(other, 1), 4.0);
}

// The distance, height and alignment would all count, and both tables are bound on one side, so
// the zeros come from the type -1. Both call orders are tried, as the dummy may be the caller or
// the partner.
TEST_F(BasePairTermTest, DummyPartnerScoresNothing)
{
    HandBuiltBase own(A, {0, 0, 0}, X_AXIS, Y_AXIS);
    HandBuiltBase partner(A, {3, 0, 0}, X_AXIS, Y_AXIS);
    bindPairHistograms(own.nucleotide);
    own.nucleotide.baseExVolHistogram = exVolHistogram.get();
    partner.nucleotide.baseType = -1;
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseBaseEnergyAfter(&partner.nucleotide, 1), 0.0);
    EXPECT_DOUBLE_EQ(partner.nucleotide.calc_BaseBaseEnergyAfter(&own.nucleotide, 1), 0.0);
}

TEST_F(BasePairTermTest, BackboneAtomsCountWithinRangeAndPlaneHeight)
{
    const struct {
        const char* what;
        int ownType;
        Point3D c4, p;
        double energy;
    } cases[] = {
        {"C4' 5.99 above", A, {3, 5.99, 0}, FAR_AWAY, 1.0},
        {"C4' 6.0 above", A, {3, 6.0, 0}, FAR_AWAY, 0.0},
        {"C4' at 8.99", A, {8.99, 0, 0}, FAR_AWAY, 1.0},
        {"C4' at 9.0", A, {9, 0, 0}, FAR_AWAY, 0.0},
        {"C4' at 9.5 of a G", G, {9.5, 0, 0}, FAR_AWAY, 1.0},
        {"C4' at 9.5 of an A", A, {9.5, 0, 0}, FAR_AWAY, 0.0},
        {"P 5.99 below", U, FAR_AWAY, {0, -5.99, 2}, 0.5},
        {"both near", C, {1, 1, 1}, {-1, -1, -1}, 1.5},
    };
    for (const auto& c : cases) {
        HandBuiltBase own(c.ownType, {0, 0, 0}, X_AXIS, Y_AXIS);
        own.nucleotide.baseC4Histogram = c4Histogram.get();
        own.nucleotide.basePHistogram = pHistogram.get();
        // This term uses just the partner's C4' and P, so a bare nucleotide with those two atoms
        // set is enough.
        Nucleotide_Base3Atoms partner;
        // Both copies get the same point, so After and Before must agree in this table.
        partner.atomC4.coord = partner.atomC4.coordOld = c.c4;
        partner.atomP.coord = partner.atomP.coordOld = c.p;
        EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseC4_BaseP_EnergyAfter(&partner), c.energy) << c.what;
        EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseC4_BaseP_EnergyBefore(&partner), c.energy) << c.what;
    }
}

// The confirmed and current copies are crossed: C4' is near only now and P was near only before.
// After must therefore give 1.0 and Before 0.5, and any mix of the two states would give another
// sum.
TEST_F(BasePairTermTest, BackboneBeforeFormReadsConfirmedState)
{
    HandBuiltBase own(A, {0, 0, 0}, X_AXIS, Y_AXIS);
    own.nucleotide.baseC4Histogram = c4Histogram.get();
    own.nucleotide.basePHistogram = pHistogram.get();
    Nucleotide_Base3Atoms partner;
    partner.atomC4.coord = {1, 1, 1};
    partner.atomP.coord = FAR_AWAY;
    partner.atomC4.coordOld = FAR_AWAY;
    partner.atomP.coordOld = {1, 1, 1};
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseC4_BaseP_EnergyAfter(&partner), 1.0);
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseC4_BaseP_EnergyBefore(&partner), 0.5);

    // Tests the looking base's own state. Both partner atoms are now at (1, 1, 1), about 19 from
    // the moved base, so After drops to 0.0. Before still measures from the confirmed origin,
    // where only P was near.
    own.place({20, 0, 0}, X_AXIS, Y_AXIS);  // the base moves away, not confirmed
    partner.atomP.coord = {1, 1, 1};
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseC4_BaseP_EnergyAfter(&partner), 0.0);
    EXPECT_DOUBLE_EQ(own.nucleotide.calc_BaseC4_BaseP_EnergyBefore(&partner), 0.5);
}

// A local coordinate is the offset from the middle point projected on one pairing axis; the third
// axis is the cross product of the two given to the base. Both the form that fills a result
// through a pointer and the form that returns it are covered.
TEST_F(BasePairTermTest, PairingFrameTransformsUseCurrentOrConfirmedState)
{
    HandBuiltBase base(A, {1, 2, 3}, X_AXIS, Y_AXIS);
    // Turns the current axes and leaves the confirmed ones as built, with the middle point
    // unchanged, so the two results can differ only through the axes.
    base.place({1, 2, 3}, Y_AXIS, Z_AXIS);
    Nucleotide_Base3Atoms& n = base.nucleotide;
    Point3D p(2, 4, 6), current, confirmed;
    n.transfPointToLocalUsingParVectors(&current, &p);
    n.transfPointToLocalUsingParVectorsOld(&confirmed, &p);
    // Offset (1, 2, 3) on the axes (Y, Z, X) now and (X, Y, Z) before.
    EXPECT_NEAR(current.x, 2, 1e-12);
    EXPECT_NEAR(current.y, 3, 1e-12);
    EXPECT_NEAR(current.z, 1, 1e-12);
    EXPECT_NEAR(confirmed.x, 1, 1e-12);
    EXPECT_NEAR(confirmed.y, 2, 1e-12);
    EXPECT_NEAR(confirmed.z, 3, 1e-12);
    EXPECT_NEAR(n.transfPointToLocalUsingParVectors(p).y, 3, 1e-12);
    EXPECT_NEAR(n.transfPointToLocalUsingParVectorsOld(p).y, 2, 1e-12);
}

class WatsonCrickContactTest : public ::testing::Test {
protected:
    // Ellipsoids of an A-U pair: a sphere of radius 2 A around (5, 0, 0) in the
    // pairing frame of either base.
    void ellipsoids(const std::string& text)
    {
        dir.write("ellipsoids", text);
        set = std::make_unique<Ellipsoids_ReadAndStore>("ellipsoids");
    }

    const std::string lobe = " 1.0 5 0 0 1 0 0 0 1 0 0 0 1 3.0 2.0\n";
    // The same shape centred at x = 50, so a partner 5 A away lies outside it.
    const std::string farLobe = " 1.0 50 0 0 1 0 0 0 1 0 0 0 1 3.0 2.0\n";
    ScopedWorkDir dir;
    std::unique_ptr<Ellipsoids_ReadAndStore> set;
    HandBuiltBase a{A, {0, 0, 0}, X_AXIS, Y_AXIS};
    // Both axes are reversed, so the offset of -5 along X becomes +5 on this base's first axis.
    // Each base thus sees the other at (5, 0, 0), and one lobe text serves both directions.
    HandBuiltBase u{U, {5, 0, 0}, X_AXIS * -1.0, Y_AXIS * -1.0};
};

// With 0 only the caller's ellipsoid is asked; with 1 the partner's must accept as well. The name
// gives the looking base first: N_AU_N serves the A and N_UA_N the U.
TEST_F(WatsonCrickContactTest, FacingBasesInsideEachOthersEllipsoidAreInContact)
{
    ellipsoids("N_AU_N" + lobe + "N_UA_N" + lobe);
    a.nucleotide.assignEllipsoidPtrs(set.get());
    EXPECT_EQ(a.nucleotide.isInWWContact(&u.nucleotide, 0), 1);
    EXPECT_EQ(a.nucleotide.isInWWContact(&u.nucleotide, 1), 0);  // the U has no ellipsoid bound

    u.nucleotide.assignEllipsoidPtrs(set.get());
    EXPECT_EQ(a.nucleotide.isInWWContact(&u.nucleotide, 1), 1);
    EXPECT_EQ(u.nucleotide.isInWWContact(&a.nucleotide, 1), 1);

    // Seen from the A, the middle point is now 2.5 from the centre of a sphere of radius 2, so the
    // contact is lost.
    u.place({5, 2.5, 0}, X_AXIS * -1.0, Y_AXIS * -1.0);
    EXPECT_EQ(a.nucleotide.isInWWContact(&u.nucleotide, 1), 0);
}

TEST_F(WatsonCrickContactTest, BasePlanesMustFaceEachOtherWithinSixtyDegrees)
{
    ellipsoids("N_AU_N" + lobe);
    a.nucleotide.assignEllipsoidPtrs(set.get());
    const struct {
        double cosine;
        int contact;
    } cases[] = {{-1.0, 1}, {-0.5, 1}, {-0.49, 0}, {0.0, 0}, {1.0, 0}};
    for (const auto& c : cases) {
        // The A's normal is Y, so the y component is the dot product itself; the z component keeps
        // the vector at unit length. The middle point stays put, so the ellipsoid condition holds
        // in each case.
        u.nucleotide.pairV2 = {0, c.cosine, std::sqrt(1.0 - c.cosine * c.cosine)};
        EXPECT_EQ(a.nucleotide.isInWWContact(&u.nucleotide, 0), c.contact) << c.cosine;
    }
}

// Two lines with the same name form one group. The second would accept the U, but the first,
// centred at x = 50, rejects it and settles the result, so the order of lines in the file matters.
TEST_F(WatsonCrickContactTest, OnlyTheFirstEllipsoidOfAGroupDecides)
{
    ellipsoids("N_AU_N" + farLobe + "N_AU_N" + lobe);
    a.nucleotide.assignEllipsoidPtrs(set.get());
    EXPECT_EQ(a.nucleotide.isInWWContact(&u.nucleotide, 0), 0);
}

TEST_F(WatsonCrickContactTest, PartnerTypeWithoutEllipsoidIsNoContact)
{
    ellipsoids("N_AU_N" + lobe);
    a.nucleotide.assignEllipsoidPtrs(set.get());
    // Only the type changes. The geometry is still that of a contact, so the zeros come from
    // finding no ellipsoid for the type and from the dummy type.
    u.nucleotide.baseType = G;
    EXPECT_EQ(a.nucleotide.isInWWContact(&u.nucleotide, 0), 0);
    u.nucleotide.baseType = -1;
    EXPECT_EQ(a.nucleotide.isInWWContact(&u.nucleotide, 0), 0);
}

// The windows are 14.3 to 15.5 for C4', 8.5 to 9.5 for N, 3.8 to 4.85 for C2 and 3.95 to 4.95 for
// C4/C6, with their ends free of penalty. The excesses are summed with slope 1: distances 14, 8, 3
// and 3 give 0.3 + 0.5 + 0.8 + 0.95 = 2.55.
TEST(WatsonCrickAberranceTest, PenaltyIsLinearOutsideEachWindow)
{
    const struct {
        double dC4, dN, dC2, dC46, penalty;
    } cases[] = {
        {15.0, 9.0, 4.0, 4.5, 0.0},    {16.0, 9.0, 4.0, 4.5, 0.5},    {15.0, 9.0, 3.0, 4.5, 0.8},
        {14.3, 8.5, 3.8, 3.95, 0.0},   {15.5, 9.5, 4.85, 4.95, 0.0},  {14.0, 8.0, 3.0, 3.0, 2.55},
        {16.5, 10.5, 5.85, 5.95, 4.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Nucleotide_Base3Atoms::calc_WW_AberrancePenalty(c.dC4, c.dN, c.dC2, c.dC46), c.penalty, 1e-12)
            << c.dC4 << " " << c.dN << " " << c.dC2 << " " << c.dC46;
}

TEST(WatsonCrickAberranceTest, AfterAndBeforeMeasureCurrentAndConfirmedPositions)
{
    Nucleotide_Base3Atoms first, second;
    // Each atom pair shares a height, so its distance is purely along x and lies inside its
    // window. The heights differ between pairs, so measuring an atom against the wrong partner
    // atom would give a different distance.
    const struct {
        Atom Nucleotide_Base3Atoms::*atom;
        double height, distance;
    } atoms[] = {{&Nucleotide_Base3Atoms::atomC4, 0, 15.0},
                 {&Nucleotide_Base3Atoms::atomN, 10, 9.0},
                 {&Nucleotide_Base3Atoms::atomC2, 20, 4.0},
                 {&Nucleotide_Base3Atoms::atomC46, 30, 4.5}};
    for (const auto& a : atoms) {
        (first.*a.atom).coord = (first.*a.atom).coordOld = {0, a.height, 0};
        (second.*a.atom).coord = (second.*a.atom).coordOld = {a.distance, a.height, 0};
    }
    // Moves only the current position, to 0.5 beyond the upper end of 15.5. Before still sees
    // 15.0.
    second.atomC4.coord = {16, 0, 0};
    EXPECT_NEAR(first.calc_WW_AberranceEnergyAfter(&second, 1), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(first.calc_WW_AberranceEnergyBefore(&second, 1), 0.0);
    EXPECT_DOUBLE_EQ(first.calc_WW_AberranceEnergyAfter(&second, 0), 0.0);
    // A confirmed distance of 30 is far outside the window, yet 0 as the last argument suppresses
    // the penalty.
    second.atomC4.coordOld = {30, 0, 0};
    EXPECT_DOUBLE_EQ(first.calc_WW_AberranceEnergyBefore(&second, 0), 0.0);
}

// What a writer puts into a file.
std::string written(const std::function<void(FILE*)>& write)
{
    FILE* file = std::tmpfile();
    write(file);
    // Goes back to the start; a stream open for update also needs this repositioning between
    // writing and reading.
    std::rewind(file);
    std::string text;
    // The character is kept as an int so that EOF stays distinct from each byte value.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// One chain of three G nucleotides and its dummy, as the structure numbers them.
class NucleotideWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* names[] = {" P  ", " C4'", " N9 ", " C2 ", " C6 "};
        for (int g = 0; g < 4; ++g) {
            Nucleotide_Base3Atoms& n = chain[g];
            if (g > 0)
                n.prev = &chain[g - 1];
            if (g < 3)
                n.next = &chain[g + 1];
            // The fourth entry is linked but keeps its default type and unnamed atoms, which makes
            // it the dummy.
            if (g == 3)
                break;
            n.baseType = G;
            n.index = g;
            Atom* atoms[] = {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46};
            for (int k = 0; k < 5; ++k) {
                atoms[k]->setName(names[k]);
                atoms[k]->setResName("  G");
                atoms[k]->chainId = 'A';
                atoms[k]->resSeq = g + 1;
                // Serials run on through the chain: 1 to 5, 6 to 10 and 11 to 15.
                atoms[k]->serial = 5 * g + k + 1;
                atoms[k]->occupancy = 1.0;
                atoms[k]->bFactor = 0.0;
                // The current positions differ from the saved ones set below, so output taken from
                // the wrong copy would show -9.
                atoms[k]->coord = {-9, -9, -9};
            }
            n.atomMB.setName("MB");
        }
        Nucleotide_Base3Atoms& first = chain[0];
        first.atomP.coordSaved = {1, 2, 3};
        first.atomC4.coordSaved = {-1.5, 0.25, 10.125};
        first.atomN.coordSaved = {100, -20, 0.5};
        first.atomC2.coordSaved = {0, 0, 0};
        first.atomC46.coordSaved = {-0.001, 7.5, 8.25};
        // The middle point has a saved position as well, but it must not appear in the output.
        first.atomMB.coordSaved = {5, 5, 5};
    }

    // The prev and next links point into this vector, so it gets its final size here and must not
    // grow.
    std::vector<Nucleotide_Base3Atoms> chain = std::vector<Nucleotide_Base3Atoms>(4);
};

TEST_F(NucleotideWriterTest, PDBRecordsOfTheFiveAtomsAtTheirBestPositions)
{
    EXPECT_EQ(written([&](FILE* f) { chain[0].writeToPDB(f); }),
              "ATOM      1  P     G A   1       1.000   2.000   3.000  1.00  0.00\n"
              "ATOM      2  C4'   G A   1      -1.500   0.250  10.125  1.00  0.00\n"
              "ATOM      3  N9    G A   1     100.000 -20.000   0.500  1.00  0.00\n"
              "ATOM      4  C2    G A   1       0.000   0.000   0.000  1.00  0.00\n"
              "ATOM      5  C6    G A   1      -0.001   7.500   8.250  1.00  0.00\n");
}

// The text is appended to what the string already holds, with a space before each number and three
// decimals.
TEST_F(NucleotideWriterTest, TrajectoryNumbersOfTheFiveAtomsAtTheirBestPositions)
{
    std::string frame = "frame:";
    chain[0].appendToTrajectory(frame);
    EXPECT_EQ(frame,
              "frame: 1.000 2.000 3.000 -1.500 0.250 10.125 100.000 -20.000 0.500 0.000 0.000 0.000 -0.001 7.500 8.250");
}

// Serial 2 is C4', bound to P (1), N (3) and the next nucleotide's P (6). The third nucleotide is
// followed by the dummy, so its C4' record lacks that last number, and the dummy itself writes
// nothing.
TEST_F(NucleotideWriterTest, ConnectRecordsReachTheNextRealNucleotideOnly)
{
    EXPECT_EQ(written([&](FILE* f) { chain[0].addConnectsToPDB(f); }),
              "CONECT    2    1    3    6\nCONECT    4    3    5\nCONECT    5    4    3\n");
    EXPECT_EQ(written([&](FILE* f) { chain[2].addConnectsToPDB(f); }),
              "CONECT   12   11   13\nCONECT   14   13   15\nCONECT   15   14   13\n");
    EXPECT_EQ(written([&](FILE* f) { chain[3].addConnectsToPDB(f); }), "");
}

// Positions count from 0, five per nucleotide, so index 1 covers 5 to 9. The last pair, 6 10,
// joins C4' to the next P; the nucleotide with index 2 has no such link.
TEST_F(NucleotideWriterTest, BondsInTrajectoryPositions)
{
    EXPECT_EQ(written([&](FILE* f) { chain[1].addBondsForProfl(f, 2); }),
              "5 6\n6 7\n7 8\n8 9\n9 7\n6 10\n");
    EXPECT_EQ(written([&](FILE* f) { chain[2].addBondsForProfl(f, 2); }), "10 11\n11 12\n12 13\n13 14\n14 12\n");
}

TEST_F(NucleotideWriterTest, FailedRecordsAreReportedAndWritingGoesOn)
{
    // Writing to a stream opened for reading fails, so each record the writer attempts produces
    // one message: five atoms, three connect records and five bonds.
    FILE* readOnly = std::fopen("/dev/null", "r");
    ASSERT_NE(readOnly, nullptr);
    const std::string pdbError = "Error in writing output to pdb file\n";
    const std::string bondsError = "Error in writing to profl bonds file\n";
    const struct {
        std::function<void()> write;
        std::string errors;
    } cases[] = {
        {[&] { chain[0].writeToPDB(readOnly); }, pdbError + pdbError + pdbError + pdbError + pdbError},
        {[&] { chain[0].addConnectsToPDB(readOnly); }, pdbError + pdbError + pdbError},
        {[&] { chain[2].addBondsForProfl(readOnly, 2); },
         bondsError + bondsError + bondsError + bondsError + bondsError},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        // Runs between starting and ending the capture, so the compared text holds the messages of
        // this one writer.
        c.write();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.errors);
    }
    std::fclose(readOnly);
}

}  // namespace
