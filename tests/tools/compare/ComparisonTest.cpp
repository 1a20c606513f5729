/*
 * Checks the comparison of two coarse-grained structures: the deviations left after superposition,
 * the base pairs found in both, and the refusal when too few residues match. Each test builds
 * residues in memory; the fixture writes them to a PDB file and loads that file, so the comparison
 * works on coordinates as the file format rounds them. Two tests also turn and shift the whole
 * model, which must change neither the deviations nor the pairs. The expected values follow from
 * geometry or from the pair lists handed to the chain builder.
 */
#include "Comparison.h"

#include "BasePairs.h"
#include "CoarseGrainedPdb.h"
#include "CoarseGrainedStructure.h"
#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

const std::array<Point3D, 3> TURN = rotationAbout(unit(Point3D(2.0, -1.0, 0.5)), 2.2);
const Point3D SHIFT(30.0, -12.0, 7.0);

class ComparisonTest : public ::testing::Test {
protected:
    // The threadsafe style runs the test again from its start in a new process for each
    // EXPECT_EXIT, rather than carrying on from a bare fork.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    std::unique_ptr<CoarseGrainedStructure> read(const std::string& name, const std::vector<PlacedResidue>& residues)
    {
        dir.write(name, coarseGrainedPdb(residues));
        return std::make_unique<CoarseGrainedStructure>(name, "model", ellipsoids);
    }

    // Members are built in declaration order, so the relative table path below is opened after the
    // work directory is set up.
    ScopedWorkDir dir;
    Ellipsoids_ReadAndStore ellipsoids{"./data/ellipsoids_for_SS_3.data"};
};

// Root-mean-square distance of the points from their centroid.
double radiusOfGyration(const std::vector<Point3D>& points)
{
    Point3D centre;
    for (const Point3D& p : points)
        centre = centre + p / static_cast<double>(points.size());
    double sum = 0.0;
    for (const Point3D& p : points)
        sum += p.squaredDistance(centre);
    // Needs at least one point: an empty set would divide zero by zero and give NaN.
    return std::sqrt(sum / points.size());
}

// A compact, irregular chain: residue k turned and lifted along a helix-like path.
std::vector<PlacedResidue> compactChain(const std::string& sequence)
{
    std::vector<PlacedResidue> residues = pairedChain(sequence, {});
    for (std::size_t k = 0; k < residues.size(); ++k) {
        // Taken off before the turn, so that the rotation acts on coordinates local to residue k
        // and not on its place along the x axis.
        const Point3D offset(100.0 * k, 0.0, 0.0);
        const std::array<Point3D, 3> turn = rotationAbout(unit(Point3D(0.3, 0.2, 1.0)), 0.6 * k);
        for (Point3D& p : residues[k].atoms) {
            const Point3D local = p - offset;
            // The rows of the turn are dotted with the local point, then the residue is lifted by
            // 3 per step: residue 2 is turned by 1.2 radians and raised by 6.
            p = Point3D(turn[0].dot(local), turn[1].dot(local), turn[2].dot(local)) + Point3D(0.0, 0.0, 3.0 * k);
        }
    }
    return residues;
}

// The chain breathed out by scale about its centroid, then turned and shifted:
// no rigid motion undoes the breathing, so each deviation is (scale - 1)
// times the radius of gyration of the atoms it covers.
TEST_F(ComparisonTest, ARotatedAndBreathedCopyGivesTheKnownDeviations)
{
    const double scale = 1.05;
    const std::vector<PlacedResidue> reference = compactChain("GGCAUCCG");
    std::vector<Point3D> all, phosphates;
    for (const PlacedResidue& r : reference) {
        all.insert(all.end(), r.atoms.begin(), r.atoms.end());
        // The first atom of each residue is the one that rmsdP is expected to cover.
        phosphates.push_back(r.atoms[0]);
    }
    Point3D centre;
    for (const Point3D& p : all)
        centre = centre + p / static_cast<double>(all.size());
    std::vector<PlacedResidue> breathed = reference;
    // Scaling about the centroid of all atoms also moves the phosphates' own centroid, but that is
    // a mere translation. A fit on the phosphates alone removes it, so their deviation depends on
    // the radius about their own centroid.
    for (PlacedResidue& r : breathed)
        for (Point3D& p : r.atoms)
            p = centre + (p - centre) * scale;

    const auto ref = read("reference.pdb", reference);
    const auto model = read("model.pdb", movedRigidly(breathed, TURN, SHIFT));
    const Comparison c(*model, *ref, MatchRule::ChainAndNumber);
    // Coordinates are written with three decimals.
    EXPECT_EQ(c.residuesCompared(), 8);
    EXPECT_NEAR(c.rmsdAll(), (scale - 1.0) * radiusOfGyration(all), 1e-3);
    EXPECT_NEAR(c.rmsdP(), (scale - 1.0) * radiusOfGyration(phosphates), 1e-3);
}

TEST_F(ComparisonTest, PairsOfTheReferenceFoundInTheModelAreCounted)
{
    const Pairs hairpin = {{0, 8}, {1, 7}, {2, 6}};
    // Only the innermost pair differs from the hairpin, 3-5 in place of 2-6, so two of the three
    // reference pairs can be recovered.
    const Pairs shifted = {{0, 8}, {1, 7}, {3, 5}};
    const auto reference = read("reference.pdb", pairedChain("GGGAAUCCC", hairpin));
    const auto model = read("model.pdb", movedRigidly(pairedChain("GGGAAUCCC", shifted), TURN, SHIFT));

    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Among the chosen residues 1, 2, 6 and 7 used below, pair 1-7 becomes positions 0 and 3, and
    // pair 2-6 becomes positions 1 and 2.
    EXPECT_EQ(BasePairs(*reference, all).list(), hairpin);
    EXPECT_EQ(BasePairs(*model, all).list(), shifted);
    // A pair is known by the positions of its residues among the chosen ones.
    EXPECT_EQ(BasePairs(*reference, {1, 2, 6, 7}).list(), (Pairs{{0, 3}, {1, 2}}));

    const Comparison c(*model, *reference, MatchRule::ChainAndNumber);
    EXPECT_EQ(c.pairsReference(), 3);
    EXPECT_EQ(c.pairsModel(), 3);
    EXPECT_EQ(c.pairsRecovered(), 2);
}

TEST_F(ComparisonTest, PairsCountOnlyAmongTheSharedResidues)
{
    // The model lacks residue 9, so the reference's pair 1-9 cannot be recovered
    // nor counted.
    const auto reference = read("reference.pdb", pairedChain("GGGAAUCCC", {{0, 8}, {1, 7}, {2, 6}}));
    std::vector<PlacedResidue> partial = pairedChain("GGGAAUCCC", {{1, 7}, {2, 6}});
    // Drops index 8, which is residue number 9; the eight residues left still hold both pairs of
    // the partial chain.
    partial.pop_back();
    const auto model = read("model.pdb", partial);
    const Comparison c(*model, *reference, MatchRule::ChainAndNumber);
    EXPECT_EQ(c.residuesCompared(), 8);
    EXPECT_EQ(c.pairsReference(), 2);
    EXPECT_EQ(c.pairsRecovered(), 2);
}

TEST_F(ComparisonTest, TooFewSharedResiduesAreRefused)
{
    std::vector<PlacedResidue> renumbered = pairedChain("GGGAAUCCC", {});
    // The first two residues keep numbers 1 and 2 and the rest become 52 to 58, so only two
    // numbers are found in the reference, one short of the minimum.
    for (std::size_t k = 0; k < renumbered.size(); ++k)
        renumbered[k].number = k < 2 ? static_cast<int>(k) + 1 : static_cast<int>(k) + 50;
    const auto reference = read("reference.pdb", pairedChain("GGGAAUCCC", {}));
    const auto model = read("model.pdb", renumbered);
    EXPECT_EXIT(Comparison(*model, *reference, MatchRule::ChainAndNumber), ::testing::ExitedWithCode(1),
                "the model shares 2 nucleotide\\(s\\) with the reference, matched by chain and residue number "
                "\\(--by-order matches by order\\); at least 3 are needed\n");
    // The same two files are accepted by order, because the numbers then play no part and all nine
    // residues pair up.
    EXPECT_EQ(Comparison(*model, *reference, MatchRule::Order).residuesCompared(), 9);
}

}  // namespace
