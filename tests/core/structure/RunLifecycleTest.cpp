/*
 * Checks the state initializeChain leaves behind for a simulation and the files written from it
 * afterwards. The tests obtain their structures from initialized(), which writes a sequence file
 * into a scratch directory, fills in the input name and seed a test left open, and runs the
 * set-up. What follows is checked on the structure's own fields, on the trajectory and PDB files
 * read back from that directory, or on captured stderr. Some tests feed the PDB file written by
 * one structure into the next, so the writing must come first.
 */
#include "geometry/Arccos.h"
#include "structure/RNAStructure.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The working directory is a member, so it is in place before SetUp runs, and each test gets a
// fresh one because gtest builds a new fixture object per test.
class RunLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { initRemoteFunctions(); }

    // A structure set up for a run from a sequence file of the working directory.
    std::unique_ptr<RNAStructure> initialized(const std::string& sequence, InputParam param = InputParam())
    {
        // Written on every call, even when param names another input. The PDB tests pass an empty
        // sequence, which leaves a file with a single newline that their set-up does not read.
        dir.write("chains.seq", sequence + "\n");
        if (!param.inputFileName)
            param.inputFileName = "chains.seq";
        // Seed 0 counts as unset and becomes 11, so two calls with default parameters draw the
        // same random numbers.
        if (param.randomSeed == 0)
            param.randomSeed = 11;
        auto structure = std::make_unique<RNAStructure>();
        structure->initializeChain(param);
        return structure;
    }

    ScopedWorkDir dir;
};

TEST_F(RunLifecycleTest, SetUpLeavesAConfirmedSavedStateAndOpenOutputs)
{
    const auto s = initialized("GGGCGCAAGCC");
    EXPECT_EQ(s->seed, 11u);
    EXPECT_EQ(s->frameNumber, 1);
    // Set-up itself confirms the whole chain, which counts as one confirmed move, while the two
    // acceptance counters stay at zero.
    EXPECT_EQ(s->nConfirmedMoves, 1);
    EXPECT_EQ(s->nAcceptedDownhill, 0);
    EXPECT_EQ(s->nAcceptedMetropolis, 0);
    EXPECT_NE(s->energy, 0.0);
    EXPECT_EQ(s->energyBefore, s->energy);
    EXPECT_EQ(s->bestEnergy, s->energy);
    EXPECT_EQ(s->localGeomEnergyBefore, s->localGeomEnergy);
    EXPECT_EQ(s->basePairingEnergyBefore, s->basePairingEnergy);
    EXPECT_EQ(s->exVolumeEnergyBefore, s->exVolumeEnergy);
    // coordOld holds the confirmed position and coordSaved the best one; right after set-up both
    // must equal the current position.
    for (const Atom* atom : s->atoms) {
        EXPECT_EQ(atom->coordOld.x, atom->coord.x);
        EXPECT_EQ(atom->coordSaved.z, atom->coord.z);
    }
    EXPECT_TRUE(s->partialEnergyFunction == &RNAStructure::calcPartialBasicChainEnergy);
    EXPECT_TRUE(s->totalEnergyFunction == &RNAStructure::calcTotalBasicChainEnergy);
    EXPECT_TRUE(s->moveChooser == &RNAStructure::chooseLocalMoves);
    EXPECT_STREQ(s->outputBasename, "./chains.seq");
    EXPECT_TRUE(fileExists("chains.seq.trafl"));
    EXPECT_FALSE(readFile("chains.seq.bonds").empty());

    // The same seed builds the same structure (written under another name:
    // the first one holds its own).
    InputParam other;
    other.outputFileName = "again";
    const auto again = initialized("GGGCGCAAGCC", other);
    EXPECT_EQ(again->energy, s->energy);
    EXPECT_EQ(again->atoms[7]->coord.y, s->atoms[7]->coord.y);
}

TEST_F(RunLifecycleTest, SeveralChainsAddTheLimitingSphere)
{
    // The space in the sequence separates two chains, which is what selects the extended energy
    // functions.
    const auto computed = initialized("GGGCGC GCGCCC");
    EXPECT_TRUE(computed->totalEnergyFunction == &RNAStructure::calcTotalExtendedChainEnergy);
    EXPECT_TRUE(computed->partialEnergyFunction == &RNAStructure::calcPartialExtendedChainEnergy);
    EXPECT_GT(computed->limitingSphereRadius, 0.0);
    EXPECT_EQ(computed->limitingSphereWeight, 1.0);

    InputParam param;
    param.outputFileName = "given";
    param.limitingSphereRadiusOverride = 2.5;
    param.limitingSphereWeightOverride = 3.0;
    const auto given = initialized("GGGCGC GCGCCC", param);
    EXPECT_EQ(given->limitingSphereRadius, 2.5);
    // 2.5 squared is exactly 6.25 in binary, so exact comparison is fine here.
    EXPECT_EQ(given->limitingSphereRadiusSqr, 6.25);
    EXPECT_EQ(given->limitingSphereWeight, 3.0);
    // Every atom lies outside so small a sphere: the penalty is in the energy.
    EXPECT_GT(given->radiusGyrationEnergy, 0.0);
    // Exact equality of a floating-point sum: adding the terms in another order than the structure
    // does could round differently and fail.
    EXPECT_EQ(given->energy, given->localGeomEnergy + given->basePairingEnergy + given->exVolumeEnergy +
                                 given->radiusGyrationEnergy);
}

TEST_F(RunLifecycleTest, UserWeightsAndFractionsReachTheStructure)
{
    // Only the number is kept. The temporary structure is gone at the end of the statement, so the
    // next one can use the same output name.
    const double plain = initialized("GGGCGCAAGCC")->localGeomEnergy;
    const struct {
        const char* what;
        // A pointer to member lets one loop set a different weight per case; the fresh InputParam
        // in each pass keeps the weights from piling up.
        std::optional<double> InputParam::*field;
        bool changesEnergy;
    } cases[] = {
        {"bonds", &InputParam::bondsWeight, true},
        {"angles", &InputParam::anglesWeight, true},
        {"eta-theta", &InputParam::etaThetaWeight, true},
        {"torsions (not applied)", &InputParam::torsAnglesWeight, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputParam param;
        param.*c.field = 2.0;
        EXPECT_EQ(initialized("GGGCGCAAGCC", param)->localGeomEnergy != plain, c.changesEnergy);
    }

    InputParam param;
    param.fractionOfOneAtomMovesOverride = 0.2;
    const auto s = initialized("GGGCGCAAGCC", param);
    EXPECT_EQ(s->fractionOfOneAtomMoves, 0.2);
    // The two-atom fraction is not simply the rest of 1: with 0.2 for one atom it is 0.64, not
    // 0.8.
    EXPECT_NEAR(s->fractionOfTwoAtomsMoves, 0.64, 1e-12);
}

TEST_F(RunLifecycleTest, OutputNameComesFromTheOutputOptionOrTheInput)
{
    // The output name wins over the input name, and a name without a directory gets "./" in front.
    // With more than one replica, the index plus one follows as two digits: index 2 of 3 turns "x"
    // into "./x_03". A single replica adds no suffix.
    const struct {
        const char* output;
        int replicas;
        int replicaIndex;
        const char* basename;
    } cases[] = {
        {nullptr, 0, 0, "./chains.seq"},
        {"run/abc", 1, 0, "run/abc"},
        {"x", 3, 0, "./x_01"},
        {"x", 3, 2, "./x_03"},
        {nullptr, 2, 1, "./chains.seq_02"},
    };
    // Opening an output file does not create its directory, so "run" must exist before the
    // "run/abc" case.
    ASSERT_EQ(mkdir("run", 0755), 0);
    for (const auto& c : cases) {
        InputParam param;
        param.outputFileName = c.output;
        param.numberOfReplicas = c.replicas;
        param.replicaIndex = c.replicaIndex;
        const auto s = initialized("GGGCGC", param);
        EXPECT_STREQ(s->outputBasename, c.basename);
        EXPECT_TRUE(fileExists(std::string(c.basename) + ".trafl")) << c.basename;
    }
}

TEST_F(RunLifecycleTest, StructureFromAPdbFileIsSetUpTheSameWay)
{
    const auto fromSequence = initialized("GGGCGCAAGCC");
    // The frame number is still 1 after set-up, hence the 000001 in the file name read below.
    fromSequence->writeOutputToPDB();
    InputParam param;
    param.inputIsPDB = 1;
    param.inputFileName = "chains.seq-000001.pdb";
    param.atomPositionConstraints = 1;
    const auto fromPdb = initialized("", param);
    EXPECT_EQ(fromPdb->numberOfNucleotides, 11);
    EXPECT_STREQ(fromPdb->outputBasename, "./chains.seq-000001.pdb");
    EXPECT_EQ(fromPdb->nConfirmedMoves, 1);
    // The simulator writes occupancy 1.00: every atom stays free.
    for (const Atom* atom : fromPdb->atoms)
        EXPECT_EQ(atom->fixed, 0);
}

TEST_F(RunLifecycleTest, TerminateTasksRecomputesTheEnergy)
{
    const auto s = initialized("GGGCGCAAGCC");
    const double energy = s->energy;
    ::testing::internal::CaptureStderr();
    s->terminateTasks();
    char expected[128];
    // The first number is the energy kept so far, the second the one computed afresh; straight
    // after set-up they agree to all printed digits.
    std::snprintf(expected, sizeof(expected), "\ncurrent chain energy: %lf\nrecalc. chain energy: %lf\n", energy,
                  energy);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);

    // A drifted incremental energy shows in the first line only.
    s->energy = energy + 5.0;
    ::testing::internal::CaptureStderr();
    s->terminateTasks();
    std::snprintf(expected, sizeof(expected), "\ncurrent chain energy: %lf\nrecalc. chain energy: %lf\n",
                  energy + 5.0, energy);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
    // The recomputed value also replaces the drifted one in the structure.
    EXPECT_EQ(s->energy, energy);
}

// When nothing was confirmed since the last frame, the saved best positions
// may be those of an earlier, lower state; the next frame and its PDB file
// then hold the current structure, whose energy they report.
TEST_F(RunLifecycleTest, FrameWithoutConfirmedMovesHoldsTheCurrentStructure)
{
    const auto s = initialized("GGGCGCAAGCC");
    s->writeRNAStructure();
    // Writing a frame resets the best energy, so until the next confirmed move no best state
    // belongs to the new frame.
    ASSERT_EQ(s->bestEnergy, LARGEST_ENERGY);

    // A state confirmed without becoming the best one.
    Atom& moved = *s->atoms[0];
    // Shifting coord and coordOld together makes the new position a confirmed one, while
    // coordSaved keeps the old place and is now stale.
    moved.coord = moved.coordOld = moved.coord + Point3D(0.5, 0.25, 0.125);
    s->energy = s->energyBefore = s->energy + 1.0;

    // The PDB file goes first: writeRNAStructure advances the frame number, and the file name is
    // expected to carry 2.
    s->writeOutputToPDB();
    s->writeRNAStructure();
    char energyText[64];
    std::snprintf(energyText, sizeof(energyText), "%lf", s->energy);
    char position[64];
    std::snprintf(position, sizeof(position), " %.3lf %.3lf %.3lf ", moved.coord.x, moved.coord.y, moved.coord.z);

    const std::vector<std::string> frames = linesOf(readFile("chains.seq.trafl"));
    // Each frame takes two lines, a header and the coordinates, so the second frame is at indices
    // 2 and 3.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2].substr(0, 4), "2 1 ");
    EXPECT_NE(frames[2].find(std::string(energyText) + " " + energyText), std::string::npos) << frames[2];
    EXPECT_EQ(frames[3].find(position), 0u) << frames[3];
    EXPECT_EQ(linesOf(readFile("chains.seq-000002.pdb"))[0], std::string("REMARK    E = ") + energyText);
    // Writing the frame has brought the stale saved position up to the current one.
    EXPECT_EQ(moved.coordSaved.x, moved.coord.x);
}

// Atoms with occupancy 0 in a PDB file read with position constraints never
// move, and neither do the backbone atoms around a frozen base.
TEST_F(RunLifecycleTest, FrozenAtomsStayInPlaceDuringARun)
{
    initialized("GGGCGCAAGCC")->writeOutputToPDB();
    std::string text;
    for (std::string line : linesOf(readFile("chains.seq-000001.pdb"))) {
        // PDB columns are fixed: residue number at offset 22, atom name at 12, occupancy at 54.
        // Lines other than ATOM get residue 0 and so are never frozen.
        const int resSeq = line.compare(0, 4, "ATOM") == 0 ? std::atoi(line.substr(22, 4).c_str()) : 0;
        const bool frozen = (resSeq == 3 && line.substr(12, 4) == " C2 ") || resSeq == 6;
        if (frozen)
            line.replace(54, 6, "  0.00");
        text += line + "\n";
    }
    dir.write("frozen.pdb", text);
    InputParam param;
    param.inputIsPDB = 1;
    param.inputFileName = "frozen.pdb";
    param.atomPositionConstraints = 1;
    const auto s = initialized("", param);
    s->temperature = 2.0;

    std::vector<Point3D> start;
    for (const Atom* atom : s->atoms)
        start.push_back(atom->coord);
    for (int step = 0; step < 50; ++step)
        s->simulationStep();
    // Without an accepted move the frozen atoms would stay in place trivially and the test would
    // prove nothing.
    ASSERT_GT(s->nAcceptedDownhill + s->nAcceptedMetropolis, 0);
    // Residue 6 and the C2 of residue 3 are frozen; a frozen base also holds
    // its nucleotide's P and C4' and the next P.
    std::vector<size_t> fixed;
    int moved = 0;
    for (size_t a = 0; a < s->atoms.size(); ++a) {
        const Atom& atom = *s->atoms[a];
        // Base atoms are placed from their nucleotide's frame whenever it is
        // recalculated: a frozen one keeps its place up to rounding.
        const bool inPlace = atom.coord.distance(start[a]) < 1e-12;
        if (atom.fixed) {
            fixed.push_back(a);
            EXPECT_TRUE(inPlace) << a << " " << atom.coord.distance(start[a]);
        }
        moved += !inPlace;
    }
    // Five atoms per nucleotide, P first, then C4'. Residue 3 starts at 10: its P is 10, C4' 11,
    // C2 13, and the next P 15, while 12 and 14 stay free. Residue 6 gives 25 to 29 and the next
    // P, 30.
    EXPECT_EQ(fixed, (std::vector<size_t>{10, 11, 13, 15, 25, 26, 27, 28, 29, 30}));
    EXPECT_GT(moved, 20);
}

}  // namespace
