/*
 * Checks how a trajectory is read and turned into the data shown for each frame: positions,
 * energies, base pairs and, given a native structure, the deviation and the native pairs formed.
 * Each test writes its own small files, loads the template first and passes it to the later steps.
 * Frames are made from an open and a paired hairpin, so the expected pairs are known. Copies moved
 * as a whole show that superposition takes the motion out again.
 */
#include "NativeReference.h"
#include "TrajectoryInput.h"
#include "TrajectoryView.h"

#include "ViewTestRun.h"
#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Five positions for each of the nine nucleotides; in the view's flat position list, frame f
// starts at f times this number.
constexpr int HAIRPIN_POSITIONS = 5 * 9;

class TrajectoryViewTest : public ::testing::Test {
protected:
    ScopedWorkDir dir;
    Ellipsoids_ReadAndStore ellipsoids{"./data/ellipsoids_for_SS_3.data"};
};

// A frame of the open chain, then the hairpin turned and shifted: the pairs
// follow each frame, and the superposition onto the native hairpin undoes
// the motion.
TEST_F(TrajectoryViewTest, PairsAndNativeComparisonFollowEveryFrame)
{
    const std::vector<PlacedResidue> moved =
        movedRigidly(pairedHairpin(), rotationAbout(Point3D(0.0, 0.6, 0.8), 0.7), Point3D(12.0, -3.0, 40.0));
    dir.write("template.pdb", coarseGrainedPdb(openHairpin()));
    dir.write("native.pdb", coarseGrainedPdb(pairedHairpin()));
    dir.write("run.trafl", trajectoryText({openHairpin(), moved}));

    CoarseGrainedStructure templateStructure("template.pdb", "template", ellipsoids);
    const NativeReference native("native.pdb", templateStructure, MatchRule::ChainAndNumber, ellipsoids);
    const TrajectoryView view =
        viewTrajectory("run.trafl", readTrajectoryFrames("run.trafl", HAIRPIN_POSITIONS, "template.pdb"),
                       templateStructure, &native);

    const std::vector<std::pair<int, int>> hairpinPairs = {{0, 8}, {1, 7}, {2, 6}};
    ASSERT_EQ(view.frameCount(), 2);
    // The energies are those trajectoryText writes, -10 times the zero-based frame index.
    EXPECT_EQ(view.energies, (std::vector<double>{0.0, -10.0}));
    EXPECT_TRUE(view.pairs[0].empty());
    EXPECT_EQ(view.pairs[1], hairpinPairs);
    EXPECT_EQ(native.pairsInTemplate(), hairpinPairs);
    EXPECT_EQ(view.nativePairsFormed, (std::vector<int>{0, 3}));
    EXPECT_GT(view.rmsd[0], 1.0);
    // Not exactly zero, since the files hold coordinates with three decimals.
    EXPECT_LT(view.rmsd[1], 0.01);
    ASSERT_EQ(view.positions.size(), 2u * HAIRPIN_POSITIONS);
    // Index k names the same atom on both sides because the native has every residue of the
    // template, in the same order.
    for (int k = 0; k < HAIRPIN_POSITIONS; ++k)
        EXPECT_LT((view.positions[HAIRPIN_POSITIONS + k] - native.matchedAtoms()[k]).length(), 0.01) << k;
}

// Without a native, each frame is shown superposed onto the one before it.
TEST_F(TrajectoryViewTest, FramesFollowTheFrameBeforeWithoutANative)
{
    const std::vector<PlacedResidue> moved =
        movedRigidly(pairedHairpin(), rotationAbout(Point3D(1.0, 0.0, 0.0), 2.0), Point3D(-30.0, 8.0, 5.0));
    dir.write("template.pdb", coarseGrainedPdb(openHairpin()));
    dir.write("run.trafl", trajectoryText({pairedHairpin(), moved}));
    CoarseGrainedStructure templateStructure("template.pdb", "template", ellipsoids);
    const TrajectoryView view =
        viewTrajectory("run.trafl", readTrajectoryFrames("run.trafl", HAIRPIN_POSITIONS, "template.pdb"),
                       templateStructure, nullptr);

    EXPECT_TRUE(view.rmsd.empty());
    ASSERT_EQ(view.superpositions.size(), 2u);
    // Frame 1 is a moved copy of frame 0, so once superposed it must lie on it, atom by atom.
    for (int k = 0; k < HAIRPIN_POSITIONS; ++k)
        EXPECT_LT((view.positions[HAIRPIN_POSITIONS + k] - view.positions[k]).length(), 0.01) << k;
    EXPECT_EQ(view.pairs[1].size(), 3u);
}

// A last line without its line end is a frame torn while it was written:
// that frame is left out, whichever of its lines the end cut.
TEST_F(TrajectoryViewTest, TornLastFrameIsLeftOut)
{
    const std::string whole = trajectoryText({openHairpin(), pairedHairpin()});
    // Finds the second line end and keeps all up to and including it: the header and positions of
    // the first frame.
    const std::string twoLines = whole.substr(0, whole.find('\n', whole.find('\n') + 1) + 1);
    const struct {
        const char* cut;
        std::string text;
        std::size_t frames;
    } cases[] = {
        {"nothing", whole, 2},
        {"in the positions", whole.substr(0, whole.size() - 9), 1},
        {"after the last position", whole.substr(0, whole.size() - 1), 1},
        {"in the header", whole + "3 1 -20.0", 2},
        {"right after the header", twoLines + "2 1 -10.000000 -10.000000 0.500000", 1},
    };
    // A torn header of a third frame costs neither of the two whole frames before it.
    for (const auto& c : cases) {
        dir.write("run.trafl", c.text);
        EXPECT_EQ(readTrajectoryFrames("run.trafl", HAIRPIN_POSITIONS, "template.pdb").size(), c.frames) << c.cut;
    }
}

}  // namespace
