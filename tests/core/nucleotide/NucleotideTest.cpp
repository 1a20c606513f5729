/*
 * Checks a nucleotide's geometry, its current and confirmed copies, and the tables bound to it.
 * The backbone atoms P, C4' and the next P define a local frame; base atoms are stored in that
 * frame and rebuilt from it, and the pairing axes follow from them. A trial move changes the
 * current values, after which confirm keeps them or turnBack restores the old ones. Tests that
 * read tables or compute torsions use a fixture with its own working directory, while the others
 * build nucleotides by hand and link them through next and prev.
 */
#include "core/nucleotide/HandBuiltBase.h"
#include "geometry/Arccos.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "support/TestSupport.h"
#include "tables/EllipsoidGauss3D.h"
#include "tables/Ellipsoids_ReadAndStore.h"
#include "tables/Histograms3D_ReadAndStore.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Compares component by component; a tolerance of 0.0 demands equal values, which suits results
// that are copied and not computed.
void expectNear(const Point3D& actual, const Point3D& expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A rotation about the axis (1, 2, 2) / 3 followed by a translation.
Point3D rigidlyMoved(const Point3D& p)
{
    // The axis must have length 1 for the rotation formula below: 1/9 + 4/9 + 4/9 = 1.
    const Point3D k(1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0);
    const double angle = 0.7;
    // Rodrigues' formula: the part of p along k stays, the part across it turns by the angle.
    const Point3D rotated =
        p * std::cos(angle) + k.cross(p) * std::sin(angle) + k * (k.dot(p) * (1.0 - std::cos(angle)));
    return rotated + Point3D(4.0, -2.0, 7.5);
}

void appendPoint(std::vector<double>& values, const Point3D& p)
{
    values.insert(values.end(), {p.x, p.y, p.z});
}

// Every value that a move may change, current copy.
std::vector<double> currentState(const Nucleotide_Base3Atoms& n)
{
    // Gives 58 numbers: 4 scalars, 7 atoms and 11 vectors with 3 components each. confirmedState
    // must list its members in the same order, since the tests compare the two vectors element by
    // element. A new member that moves change belongs in both lists.
    std::vector<double> values = {n.distC4P, n.distPC4, n.angleC4, n.angleP};
    for (const Atom* atom : {&n.atomC4, &n.atomP, &n.atomN, &n.scratch, &n.atomC2, &n.atomC46, &n.atomMB})
        appendPoint(values, atom->coord);
    for (const Point3D* p : {&n.localN, &n.localC2, &n.localC46, &n.frameX, &n.frameY, &n.frameZ, &n.pairV1,
                             &n.pairV2, &n.pairV3, &n.vecPC4, &n.vecC4P})
        appendPoint(values, *p);
    return values;
}

// The same values, confirmed copy.
std::vector<double> confirmedState(const Nucleotide_Base3Atoms& n)
{
    std::vector<double> values = {n.distC4POld, n.distPC4Old, n.angleC4Old, n.anglePOld};
    for (const Atom* atom : {&n.atomC4, &n.atomP, &n.atomN, &n.scratch, &n.atomC2, &n.atomC46, &n.atomMB})
        appendPoint(values, atom->coordOld);
    for (const Point3D* p : {&n.localNOld, &n.localC2Old, &n.localC46Old, &n.frameXOld, &n.frameYOld, &n.frameZOld,
                             &n.pairV1Old, &n.pairV2Old, &n.pairV3Old, &n.vecPC4Old, &n.vecC4POld})
        appendPoint(values, *p);
    return values;
}

const Point3D X_AXIS(1, 0, 0);
const Point3D Y_AXIS(0, 1, 0);
const Point3D Z_AXIS(0, 0, 1);

// The frame's x axis points away from the bisector of the two arms, y runs from the P side to the
// next P side, and z is x cross y. With arms to (1, -1, 0) and (1, 1, 0) the bisector is (1, 0,
// 0), so x is (-1, 0, 0) and z is (0, 0, -1).
TEST(NucleotideFrameTest, LocalFrameBisectsTheBackboneAngle)
{
    Nucleotide_Base3Atoms n, following;
    n.next = &following;
    n.atomC4.coord = {0, 0, 0};
    n.atomP.coord = {1, -1, 0};
    following.atomP.coord = {1, 1, 0};
    n.calcVectors();

    expectNear(n.vecPC4, {-1, 1, 0});
    expectNear(n.vecC4P, {1, 1, 0});
    expectNear(n.frameX, {-1, 0, 0});
    expectNear(n.frameY, {0, 1, 0});
    expectNear(n.frameZ, {0, 0, -1});
}

// The two arms differ in length here, about 2.80 and 2.51, so the axes cannot come out orthonormal
// merely through the symmetry of the points.
TEST(NucleotideFrameTest, LocalFrameIsRightHandedAndOrthonormal)
{
    Nucleotide_Base3Atoms n, following;
    n.next = &following;
    n.atomP.coord = {0.3, 2.1, -1.0};
    n.atomC4.coord = {1.7, 0.2, 0.5};
    following.atomP.coord = {3.1, 1.4, 2.2};
    n.calcVectors();

    for (const Point3D* axis : {&n.frameX, &n.frameY, &n.frameZ})
        EXPECT_NEAR(axis->length(), 1.0, 1e-12);
    EXPECT_NEAR(n.frameX.dot(n.frameY), 0.0, 1e-12);
    expectNear(n.frameX.cross(n.frameY), n.frameZ);
    // x points away from both P atoms.
    EXPECT_LT(n.frameX.dot(n.atomP.coord - n.atomC4.coord), 0.0);
    EXPECT_LT(n.frameX.dot(following.atomP.coord - n.atomC4.coord), 0.0);
}

TEST(NucleotideFrameTest, WithoutNextTheFrameIsZeroAndNitrogenSitsOnC4)
{
    Nucleotide_Base3Atoms dummy;
    dummy.atomC4.coord = {1, 2, 3};
    dummy.atomP.coord = {2, 2, 3};
    // A marker value: calcVectors must leave it untouched when there is no next nucleotide.
    dummy.vecPC4 = {9, 9, 9};
    dummy.localN = {1.5, -0.5, 2.0};
    dummy.calcVectors();
    dummy.calcGlobalNitrogenFromLocal();
    dummy.calcPairingVectors();

    for (const Point3D* axis : {&dummy.frameX, &dummy.frameY, &dummy.frameZ, &dummy.pairV1, &dummy.pairV2,
                                &dummy.pairV3})
        expectNear(*axis, {0, 0, 0}, 0.0);
    expectNear(dummy.vecPC4, {9, 9, 9}, 0.0);
    // Along zero axes the local coordinates add nothing, so N falls on C4' whatever localN holds.
    expectNear(dummy.atomN.coord, dummy.atomC4.coord, 0.0);
}

TEST(NucleotideFrameTest, BaseFollowsARigidMoveOfTheBackbone)
{
    HandBuiltBase base(2, {0.5, 1.0, -2.0}, unit({1, 1, 0}), unit({1, -1, 1}));
    Nucleotide_Base3Atoms& n = base.nucleotide;
    const Point3D n0 = n.atomN.coord, c20 = n.atomC2.coord, c460 = n.atomC46.coord;

    // Only the three backbone atoms that define the frame are moved. The local coordinates stay as
    // they are, so reCalc has to carry the base along by the same rotation and shift.
    n.atomC4.coord = rigidlyMoved(n.atomC4.coord);
    n.atomP.coord = rigidlyMoved(n.atomP.coord);
    base.dummy.atomP.coord = rigidlyMoved(base.dummy.atomP.coord);
    n.reCalc();

    expectNear(n.atomN.coord, rigidlyMoved(n0), 1e-9);
    expectNear(n.atomC2.coord, rigidlyMoved(c20), 1e-9);
    expectNear(n.atomC46.coord, rigidlyMoved(c460), 1e-9);
    expectNear(n.atomMB.coord, (n.atomN.coord + n.atomC46.coord) * 0.5, 1e-12);
    // After reCalc, scratch holds the offset of N from C4', not a position.
    expectNear(n.scratch.coord, n.atomN.coord - n.atomC4.coord, 1e-12);
}

// Recovers the axis and normal that HandBuiltBase was given. This works because they are
// perpendicular unit vectors: N and C4/C6 lie at middle - axis and middle + axis, and C2 is set
// off from C4/C6 by axis cross normal.
TEST(NucleotideFrameTest, PairingFrameOfTheThreeAtomBase)
{
    const Point3D axis = unit({0, 1, 1});
    const Point3D normal = unit({1, 0, 0});
    HandBuiltBase base(0, {2, 3, 4}, axis, normal);
    const Nucleotide_Base3Atoms& n = base.nucleotide;

    expectNear(n.pairV1, axis);
    expectNear(n.pairV2, normal);
    expectNear(n.pairV3, axis.cross(normal));
    expectNear(n.atomMB.coord, {2, 3, 4});
}

TEST(NucleotideFrameTest, NitrogenOnlyPairingFrame)
{
    Nucleotide_Base3Atoms n, following;
    n.next = &following;
    n.atomC4.coord = {1, 1, 1};
    n.atomN.coord = {1, 1, 3};
    following.atomP.coord = {4, 1, 2};
    // The qualified call picks the version without C2 and C4/C6. The first axis is C4' -> N, here
    // (0, 0, 2) scaled to length 1. The second is the part of C4' -> next P across it: (3, 0, 1)
    // loses its z part and becomes (1, 0, 0). The third is their cross product.
    n.Nucleotide::calcPairingVectors();

    expectNear(n.pairV1, {0, 0, 1});
    expectNear(n.pairV2, {1, 0, 0});
    expectNear(n.pairV3, {0, 1, 0});
}

TEST(NucleotideCopyTest, TurnBackRightAfterConfirmChangesNothing)
{
    HandBuiltBase base(1, {0.5, 1.0, -2.0}, unit({1, 1, 0}), unit({1, -1, 1}));
    Nucleotide_Base3Atoms& n = base.nucleotide;
    // initialize, called last in the HandBuiltBase constructor, has already made both copies
    // equal.
    EXPECT_EQ(confirmedState(n), currentState(n));

    const std::vector<double> before = currentState(n);
    n.confirm();
    n.turnBack();
    EXPECT_EQ(currentState(n), before);
    EXPECT_EQ(confirmedState(n), before);
}

// Plays one trial move twice from the same start, once undone and once kept. Until the decision
// only the current copy may change, since turnBack has nothing but the confirmed copy to restore
// from.
TEST(NucleotideCopyTest, TrialChangeIsFullyUndoneOrConfirmed)
{
    for (const bool accept : {false, true}) {
        HandBuiltBase base(1, {0.5, 1.0, -2.0}, unit({1, 1, 0}), unit({1, -1, 1}));
        Nucleotide_Base3Atoms& n = base.nucleotide;
        const std::vector<double> before = currentState(n);

        n.atomP.coord = n.atomP.coord + Point3D(0.3, -0.2, 0.1);
        n.localC2 = n.localC2 + Point3D(0.1, 0.1, 0.1);
        // Distances and angles are part of the state too, so they are changed along with the
        // coordinates.
        n.distC4P = 3.9;
        n.distPC4 = 3.8;
        n.angleC4 = 1.5;
        n.angleP = 1.7;
        n.reCalc();
        const std::vector<double> trial = currentState(n);
        // Without a real change the checks below would pass even if confirm and turnBack did
        // nothing.
        ASSERT_NE(trial, before);
        EXPECT_EQ(confirmedState(n), before);

        if (accept) {
            n.confirm();
            EXPECT_EQ(confirmedState(n), trial);
        } else {
            n.turnBack();
            EXPECT_EQ(currentState(n), before);
        }
    }
}

TEST(NucleotideCopyTest, SaveCoordinatesKeepsEveryAtomsBestPosition)
{
    HandBuiltBase base(3, {0.5, 1.0, -2.0}, unit({1, 1, 0}), unit({1, -1, 1}));
    Nucleotide_Base3Atoms& n = base.nucleotide;
    n.saveCoordinates();
    for (const Atom* atom : {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46, &n.atomMB})
        expectNear(atom->coordSaved, atom->coord, 0.0);
}

// first has a next but no prev, and still reports the defaults for both angles. third was given
// neither link; second.next does not set third.prev.
TEST(NucleotideTorsionTest, ChainEndsReportDefaultEtaAndTheta)
{
    Nucleotide_Base3Atoms first, second, third;
    first.next = &second;
    second.prev = &first;
    second.next = &third;
    EXPECT_DOUBLE_EQ(first.calcAngleEta(), 2.9);
    EXPECT_DOUBLE_EQ(first.calcAngleTheta(), 3.7);
    EXPECT_DOUBLE_EQ(third.calcAngleEta(), 2.9);
    EXPECT_DOUBLE_EQ(third.calcAngleTheta(), 3.7);
}

// A planar zigzag chain: every pseudo-torsion is trans.
struct ZigzagChain {
    // The links point into this array, so a copied chain would still point at the nucleotides of
    // the original.
    Nucleotide_Base3Atoms n[4];
    ZigzagChain()
    {
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                n[i].prev = &n[i - 1];
            if (i < 3)
                n[i].next = &n[i + 1];
            // P atoms lie at y = 0 and C4' atoms at y = 3, each 2 further along x: (0, 0), (2, 3),
            // (4, 0), (6, 3) and so on. Successive points alternate sides within one plane, which
            // makes each torsion pi.
            n[i].atomP.coord = {4.0 * i, 0, 0};
            n[i].atomC4.coord = {4.0 * i + 2.0, 3.0, 0};
        }
    }
};

class NucleotideWithTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        initRemoteFunctions();
    }

    // Built before SetUp runs and kept until the test ends, so files written through it can be
    // opened by their bare names during the whole test.
    ScopedWorkDir dir;
};

TEST_F(NucleotideWithTablesTest, InsideAChainTorsionsAreComputed)
{
    ZigzagChain chain;
    // The sign of the torsion does not matter here: pi and 2 pi - pi are the same value.
    EXPECT_NEAR(chain.n[1].calcAngleEta(), PI, 0.01);
    EXPECT_NEAR(chain.n[1].calcAngleTheta(), PI, 0.01);
}

TEST_F(NucleotideWithTablesTest, ConformerComesFromTheBinInsideAChainAndFromTheLibraryAtItsStart)
{
    // One conformer, in the first eta-theta bin only.
    dir.write("conformers", "1\n0.1 0.1 1 2 3 4 5 6 7 8 9\n");
    RNAConformers_ReadAndStore library("conformers", 5, 5);
    library.seed_myRand(7);
    // Indexed by base type; only type 2 has a library, and a nucleotide left without a base type
    // gets a null pointer.
    RNAConformers_ReadAndStore* byType[4] = {nullptr, nullptr, &library, nullptr};

    ZigzagChain chain;
    for (Nucleotide_Base3Atoms& n : chain.n) {
        n.baseType = 2;
        n.assignConformersPtr(byType);
        // The frame must exist before a conformer is set, because the base atoms are placed along
        // its axes.
        n.calcVectors();
    }
    EXPECT_EQ(chain.n[0].baseConformers, &library);
    Nucleotide_Base3Atoms dummy;
    dummy.assignConformersPtr(byType);
    EXPECT_EQ(dummy.baseConformers, nullptr);
    // n[1] has both neighbours, so its own eta and theta, both near pi, choose the bin. The only
    // conformer lies at 0.1, 0.1, and with nothing to draw from the base stays unchanged.
    chain.n[1].changeBaseConformer();  // trans torsions: an empty bin
    expectNear(chain.n[1].localN, {0, 0, 0}, 0.0);

    chain.n[0].changeBaseConformer();  // no prev: the whole library
    expectNear(chain.n[0].localN, {1, 2, 3}, 0.0);
    expectNear(chain.n[0].localC2, {4, 5, 6}, 0.0);
    expectNear(chain.n[0].localC46, {7, 8, 9}, 0.0);
    // The local coordinates (4, 5, 6) are steps along the frame axes, starting from C4'.
    expectNear(chain.n[0].atomC2.coord,
               chain.n[0].atomC4.coord + chain.n[0].frameX * 4 + chain.n[0].frameY * 5 + chain.n[0].frameZ * 6);
}

TEST_F(NucleotideWithTablesTest, ConformerNeedsThreePointsAndUsesTheFirstThree)
{
    // These rows hold only points, without eta and theta in front: 6 numbers make two points, 12
    // make four.
    dir.write("two_points", "1\n1 2 3 4 5 6\n");
    dir.write("four_points", "1\n1 2 3 4 5 6 7 8 9 10 11 12\n");
    RNAConformers_ReadAndStore twoPoints("two_points", 5, 5);
    RNAConformers_ReadAndStore fourPoints("four_points", 5, 5);
    twoPoints.seed_myRand(1);
    fourPoints.seed_myRand(1);

    HandBuiltBase base(0, {0.5, 1.0, -2.0}, unit({1, 1, 0}), unit({1, -1, 1}));
    Nucleotide_Base3Atoms& n = base.nucleotide;
    const std::vector<double> before = currentState(n);
    n.baseConformers = &twoPoints;
    n.changeBaseConformer();
    // A conformer with too few points is skipped as a whole; not even localN takes its first
    // point.
    EXPECT_EQ(currentState(n), before);

    n.baseConformers = &fourPoints;
    n.changeBaseConformer();
    // The base has no prev, so it draws from the whole library. Points one to three become N, C2
    // and C4/C6; the fourth, (10, 11, 12), is ignored.
    expectNear(n.localN, {1, 2, 3}, 0.0);
    expectNear(n.localC2, {4, 5, 6}, 0.0);
    expectNear(n.localC46, {7, 8, 9}, 0.0);
    expectNear(n.atomMB.coord, (n.atomN.coord + n.atomC46.coord) * 0.5, 0.0);
    expectNear(n.pairV1, unit(n.atomC46.coord - n.atomN.coord));
}

TEST_F(NucleotideWithTablesTest, InitBaseCoordsFromNameConfirmsOnlyTheNitrogenPart)
{
    dir.write("conformers", "1\n1 2 3 4 5 6 7 8 9\n");
    RNAConformers_ReadAndStore library("conformers", 5, 5);
    library.seed_myRand(1);

    Nucleotide_Base3Atoms n, following;
    n.next = &following;
    n.baseConformers = &library;
    n.atomC4.coord = {0, 0, 0};
    n.atomP.coord = {1, -1, 0};
    following.atomP.coord = {1, 1, 0};
    n.initBaseCoordsFromName();

    // The frame axes are (-1, 0, 0), (0, 1, 0) and (0, 0, -1), so local (1, 2, 3) lands at (-1, 2,
    // -3).
    expectNear(n.atomN.coord, {-1, 2, -3}, 1e-12);
    expectNear(n.atomN.coordOld, n.atomN.coord, 0.0);
    expectNear(n.localNOld, n.localN, 0.0);
    expectNear(n.frameXOld, n.frameX, 0.0);
    // The confirmed copies of C2 still hold zeros, so a turnBack at this point would not bring
    // back the new base.
    expectNear(n.atomC2.coordOld, {0, 0, 0}, 0.0);
    expectNear(n.localC2Old, {0, 0, 0}, 0.0);
}

TEST_F(NucleotideWithTablesTest, HistogramsAreBoundByName)
{
    std::string list;
    // A partial set for G (type 2): tables against A and C, but none against G or U. A-P_3.hist
    // belongs to A and must not be taken for G's own table against P.
    for (const char* name : {"GA3.hist", "GC3.hist", "G-C4_3.hist", "G_3_exvol.hist", "A-P_3.hist"}) {
        writeUniformHistogram(name, 1.0f);
        list += std::string("./") + name + "\n";
    }
    dir.write("list", list);
    Histograms3D_ReadAndStore set("list");

    Nucleotide_Base3Atoms g;
    g.baseType = 2;
    EXPECT_EQ(g.assignHistogramPtrs(&set), 0);
    EXPECT_EQ(g.baseBaseHistograms[0], set.getHistogramPtrByName("GA3.hist"));
    EXPECT_EQ(g.baseBaseHistograms[1], set.getHistogramPtrByName("GC3.hist"));
    EXPECT_EQ(g.baseBaseHistograms[2], nullptr);
    EXPECT_EQ(g.baseBaseHistograms[3], nullptr);
    EXPECT_EQ(g.baseC4Histogram, set.getHistogramPtrByName("G-C4_3.hist"));
    EXPECT_EQ(g.basePHistogram, nullptr);
    EXPECT_EQ(g.baseExVolHistogram, set.getHistogramPtrByName("G_3_exvol.hist"));
    // Two failed lookups would also compare equal above, as null pointers; this shows that a table
    // was really found.
    ASSERT_NE(g.baseC4Histogram, nullptr);

    Nucleotide_Base3Atoms dummy;
    EXPECT_EQ(dummy.assignHistogramPtrs(&set), 0);
    for (Histogram3D* h : dummy.baseBaseHistograms)
        EXPECT_EQ(h, nullptr);
    EXPECT_EQ(dummy.baseC4Histogram, nullptr);
    EXPECT_EQ(dummy.baseExVolHistogram, nullptr);
}

TEST_F(NucleotideWithTablesTest, EllipsoidsAreBoundByBaseType)
{
    const std::string lobe = " 1.0 5 0 0 1 0 0 0 1 0 0 0 1 3.0 2.0\n";
    dir.write("ellipsoids", "N_AA_N" + lobe + "N_AU_N" + lobe + "N_GC_N" + lobe);
    Ellipsoids_ReadAndStore set("ellipsoids");

    Nucleotide_Base3Atoms a;
    a.baseType = 0;
    // The result is the number of ellipsoids bound: AA and AU match type A, while GC belongs to
    // another base.
    EXPECT_EQ(a.assignEllipsoidPtrs(&set), 2);
    EXPECT_EQ(a.pairEllipsoids[0], set.getEllipsoidPtrByName("N_AA_N"));
    EXPECT_EQ(a.pairEllipsoids[1], nullptr);
    EXPECT_EQ(a.pairEllipsoids[2], nullptr);
    EXPECT_EQ(a.pairEllipsoids[3], set.getEllipsoidPtrByName("N_AU_N"));

    Nucleotide_Base3Atoms dummy;
    EXPECT_EQ(dummy.assignEllipsoidPtrs(&set), 0);
    for (EllipsoidGauss3D* e : dummy.pairEllipsoids)
        EXPECT_EQ(e, nullptr);
}

TEST_F(NucleotideWithTablesTest, NitrogenOnlyContactTestsBothDirections)
{
    // The 8.5 matches the geometry below: a has C4' at x = -2.5 and N at -1, u has C4' at 7.5 and
    // N at 6. From either C4' the partner's N is 8.5 away, straight along the first pairing axis.
    const std::string lobe = " 1.0 8.5 0 0 1 0 0 0 1 0 0 0 1 3.0 2.0\n";
    dir.write("ellipsoids", "N_AU_N" + lobe + "N_UA_N" + lobe);
    Ellipsoids_ReadAndStore set("ellipsoids");
    HandBuiltBase a(0, {0, 0, 0}, X_AXIS, Y_AXIS);
    HandBuiltBase u(3, {5, 0, 0}, X_AXIS * -1.0, Y_AXIS * -1.0);
    Nucleotide& na = a.nucleotide;
    Nucleotide& nu = u.nucleotide;
    // The constructor left the three-atom pairing axes; these calls replace them with those built
    // from N, C4' and the next P. For a this turns pairV2 from (0, 1, 0) into (0, -1, 0).
    na.Nucleotide::calcPairingVectors();
    nu.Nucleotide::calcPairingVectors();
    na.assignEllipsoidPtrs(&set);

    // With 0 the ellipsoid of na alone decides, though nu has none yet. With 1 the partner's
    // ellipsoid must agree as well.
    EXPECT_EQ(na.isInWWContact(&nu, 0), 1);
    EXPECT_EQ(na.isInWWContact(&nu, 1), 0);  // no ellipsoid on the partner's side
    nu.assignEllipsoidPtrs(&set);
    EXPECT_EQ(na.isInWWContact(&nu, 1), 1);
    // Moves N across the axis by 2.5, which ends the contact even when one direction is tested.
    nu.atomN.coord = nu.atomN.coord + Point3D(0, 2.5, 0);
    EXPECT_EQ(na.isInWWContact(&nu, 0), 0);
}

TEST(NucleotideAtomTest, AtomsAreFoundByTheirExactNames)
{
    Nucleotide_Base3Atoms n;
    Nucleotide& base = n;
    // Expected results for the full class and for its base class, which knows just P, C4' and N.
    // C4' and C4* are the sugar atom, while C4 without a mark is the ring atom and shares its slot
    // with C6. Names are compared whole, so blanks, case and extra characters all matter.
    const struct {
        const char* name;
        Atom* atom;
        Atom* baseClassAtom;
    } cases[] = {
        {"P", &n.atomP, &n.atomP},      {"C4'", &n.atomC4, &n.atomC4}, {"C4*", &n.atomC4, &n.atomC4},
        {"N", &n.atomN, &n.atomN},      {"N1", &n.atomN, &n.atomN},    {"N9", &n.atomN, &n.atomN},
        {"C2", &n.atomC2, nullptr},     {"C4", &n.atomC46, nullptr},   {"C6", &n.atomC46, nullptr},
        {"MB", &n.atomMB, nullptr},     {" P  ", nullptr, nullptr},    {"p", nullptr, nullptr},
        {"C4'x", nullptr, nullptr},     {"C5", nullptr, nullptr},      {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(n.getAtomPtr(c.name), c.atom) << c.name;
        // The call goes through a Nucleotide reference and gives the base class's answer, so the
        // type of the reference chooses the lookup, not the type of the object.
        EXPECT_EQ(base.getAtomPtr(c.name), c.baseClassAtom) << c.name;
    }
}

TEST(NucleotideAtomTest, BaseIsFixedWhenAnyOfItsAtomsIs)
{
    for (const char* atomName : {"N", "C2", "C4", "P", "C4'"}) {
        Nucleotide_Base3Atoms n;
        n.getAtomPtr(atomName)->fixed = 1;
        const bool baseAtom = std::string(atomName) == "N" || std::string(atomName) == "C2" ||
                              std::string(atomName) == "C4";
        EXPECT_EQ(n.isBaseFixed(), baseAtom ? 1 : 0) << atomName;
        // The base class looks at N alone, so a fixed C2 or C4 does not count there.
        EXPECT_EQ(n.Nucleotide::isBaseFixed(), std::string(atomName) == "N" ? 1 : 0) << atomName;
    }
}

TEST(NucleotideStiffnessTest, SettingAValueRaisesTheFlag)
{
    Nucleotide_Base3Atoms n;
    EXPECT_EQ(n.get_stiffnessFlag(), 0);
    EXPECT_DOUBLE_EQ(n.get_stiffnessValue(), 1.0);
    n.set_stiffnessValue(1.5);
    EXPECT_EQ(n.get_stiffnessFlag(), 1);
    EXPECT_DOUBLE_EQ(n.get_stiffnessValue(), 1.5);
}

TEST(NucleotideBaseNameTest, BaseTypesHaveLetters)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_STREQ(v_baseType2fastaName, "ACGU");
    EXPECT_EQ(conv_baseType2baseName(0), 'A');
    EXPECT_EQ(conv_baseType2baseName(3), 'U');
    // The message is matched as a regular expression, hence the escaped parentheses.
    EXPECT_EXIT(conv_baseType2baseName(4), ::testing::ExitedWithCode(1),
                "improper call of function Nucleotide::conv_baseType2baseName\\(int\\)\n"
                "argument out of range; should be between: 0 3, but is: 4\n");
    EXPECT_EXIT(conv_baseType2baseName(-1), ::testing::ExitedWithCode(1), "but is: -1\n");
}

TEST(NucleotideRestraintsTest, RestraintsAreDestroyedWithTheirNucleotide)
{
    struct CountedRestraint : Restraint {
        explicit CountedRestraint(int& alive) : alive(alive) { ++alive; }
        // Restraints are deleted through a pointer to Restraint; override makes the compiler
        // insist that its destructor is virtual.
        ~CountedRestraint() override { --alive; }
        void showRestrDist() override {}
        double calcEnergyAfter() override { return 0.0; }
        double calcEnergyBefore() override { return 0.0; }
        // Refers to the counter outside the inner block, which therefore outlives the nucleotide
        // and can still be read after its destruction.
        int& alive;
    };
    int alive = 0;
    {
        Nucleotide_Base3Atoms n;
        n.restraints.push_back(std::make_unique<CountedRestraint>(alive));
        n.restraints.push_back(std::make_unique<CountedRestraint>(alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

TEST(NucleotideDyeTest, DyeSitsSixAngstromsFromTheHelixAxisTurnedBySixtyDegrees)
{
    // Helix ends: the middles of the N atoms of nucleotides 1, 2 and 3, 4
    // define the z axis; nucleotide 0 carries the dye.
    std::vector<Nucleotide_Base3Atoms> nucleotides(6);
    // The middles are (0, 0, 0) and (0, 0, 10), so the helix axis is the z axis.
    nucleotides[1].atomN.coord = {1, 0, 0};
    nucleotides[2].atomN.coord = {-1, 0, 0};
    nucleotides[3].atomN.coord = {1, 0, 10};
    nucleotides[4].atomN.coord = {-1, 0, 10};
    Nucleotide_Base3Atoms& n = nucleotides[0];
    // The next nucleotide supplies the second P atom; without it the local frame that carries the
    // dye's anchor would be zero.
    n.next = &nucleotides[5];
    n.nucleotidesPtr = nucleotides.data();
    // Local frame x = -X, y = Y, z = -Z: the dye's anchor is C4' + (0.28, -1.7, 5.02) + 3.5 Z.
    n.atomC4.coord = {3, 1.7, 0};
    n.atomP.coord = {4, 0.7, 0};
    nucleotides[5].atomP.coord = {4, 2.7, 0};
    n.dye = std::make_unique<Dye>();
    // Indices into the array behind nucleotidesPtr: the first pair forms one helix end, the second
    // pair the other.
    n.dye->dyeNucleotides[0] = 1;
    n.dye->dyeNucleotides[1] = 2;
    n.dye->dyeNucleotides[2] = 3;
    n.dye->dyeNucleotides[3] = 4;
    n.reCalc();

    // The anchor is (3.28, 0, 8.52), so its nearest point on the axis is (0, 0, 8.52) and the
    // outward direction is +x. Turned by 60 degrees towards -y this becomes about (0.5, -0.866,
    // 0), and six times that puts the dye near (3, -5.196, 8.52).
    const double s = 0.8660266281835431 / 0.4999978792725457;  // tan of the turn
    const Point3D direction = unit({1.0, -s, 0.0});
    expectNear(n.dye->dyePosition, Point3D(0, 0, 8.52) + direction * 6.0, 1e-9);
}

}  // namespace
