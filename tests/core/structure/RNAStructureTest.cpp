/*
 * Checks a RNAStructure as it is built up before any move: its defaults, the layout of chains and
 * dummies, the lookups by chain letter and residue number, and the loading of tables. The layout
 * and lookup tests share layOutFiveAndThree, which sets the counts and then lays out, allocates,
 * links and numbers in that order. Chain A then holds entries 0 to 4 with its dummy at 5, and
 * chain B entries 6 to 8 with its dummy at 9. Calls that must stop the program run as death tests,
 * and table loading runs inside a ScopedWorkDir.
 */
#include "structure/RNAStructure.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

class RNAStructureTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Chains of 5 and 3 nucleotides, A and B, laid out without tables.
    static void layOutFiveAndThree(RNAStructure& s)
    {
        // The counts come first because allocateTables ends the program unless both are positive.
        // Eight nucleotides and one dummy for each of the two chains make ten entries.
        s.numberOfChains = 2;
        s.numberOfNucleotides = 8;
        s.numberOfNucleotides_with_dummies = 10;
        s.layOutChains({5, 3}, {'A', 'B'});
        s.allocateTables();
        s.linkNeighbours();
        s.numberNucleotides();
        // A dummy carries the letter of the chain it closes, so entry 5 still belongs to A and
        // entry 9 to B.
        for (int i = 0; i < 10; ++i)
            s.nucleotide(i).atomP.chainId = i < 6 ? 'A' : 'B';
    }
};

TEST_F(RNAStructureTest, FreshStructureHasItsDefaults)
{
    // The capture starts before the structure exists, since the constructor itself writes to
    // stderr.
    testing::internal::CaptureStderr();
    RNAStructure s;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "class RNAStructure: Marlune3 flag is set\n");

    // Starting from the largest double, any ordinary energy is lower than the first best one.
    EXPECT_EQ(s.bestEnergy, std::numeric_limits<double>::max());
    EXPECT_EQ(s.replicaNumber, 1);
    EXPECT_EQ(s.frameNumber, 1);
    // The four default fractions add up to 1: 0.45 + 0.44 + 0.1 + 0.01.
    EXPECT_EQ(s.fractionOfOneAtomMoves, 0.45);
    EXPECT_EQ(s.fractionOfTwoAtomsMoves, 0.44);
    EXPECT_EQ(s.fractionOfNitrogenAtomMoves, 0.1);
    EXPECT_EQ(s.fractionOfFragmentMoves, 0.01);
    EXPECT_EQ(s.nucleotides, nullptr);
    EXPECT_EQ(s.trajectory, nullptr);
    EXPECT_EQ(s.findChainIndex('A'), -1);

    const struct {
        const PairWiseEXVolume& function;
        double range;
    } exVolumes[] = {{s.exVol_C4_C4, 3.4}, {s.exVol_N_C4, 3.7}, {s.exVol_N_P, 4.4},
                     {s.exVol_C4_P, 3.4},  {s.exVol_P_P, 5.0},  {s.exVol_P_C2, 3.0},
                     {s.exVol_P_C46, 3.0}, {s.exVol_C4_C2, 3.0}, {s.exVol_C4_C46, 3.0}};
    for (const auto& e : exVolumes) {
        EXPECT_EQ(e.function.get_range(), e.range);
        // The hard core ends at 0.7 of the range, for example at 3.5 for P-P with its range of
        // 5.0.
        EXPECT_DOUBLE_EQ(e.function.get_hardCoreDist(), 0.7 * e.range);
        EXPECT_EQ(e.function.getEnergyValueFromSqrDist(0.0), 6.0);
    }
}

TEST_F(RNAStructureTest, TwoChainsAreFollowedByTheirDummies)
{
    RNAStructure s;
    // Started after the constructor has run, so its message is not part of the text compared
    // below.
    testing::internal::CaptureStderr();
    layOutFiveAndThree(s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "chains:\nchain A contains 5 nucleotides\nchain B contains 3 nucleotides\n");

    ASSERT_EQ(s.chains.size(), 2u);
    EXPECT_EQ(s.chains[0].firstNucleotide, 0);
    EXPECT_EQ(s.chains[0].lastNucleotide, 4);
    EXPECT_EQ(s.chains[1].firstNucleotide, 6);
    EXPECT_EQ(s.chains[1].lastNucleotide, 8);
    // The sizes count real nucleotides and no dummies: 2 backbone atoms * 8 = 16, 5 atoms * 8 =
    // 40, and 8 * 7 / 2 = 28 pairs. With the dummies there would be 45 pairs.
    EXPECT_EQ(s.backbone.size(), 16u);
    EXPECT_EQ(s.atoms.size(), 40u);
    EXPECT_EQ(s.basesInContactBefore.size(), 28u);
    EXPECT_EQ(s.basesInContactAfter.size(), 28u);

    // prev and next of every array entry, -1 for none.
    const int expectedPrev[10] = {-1, 0, 1, 2, 3, 4, -1, 6, 7, 8};
    // The last real nucleotide of a chain links on to its dummy, and the dummy links to nothing,
    // so walking along next never crosses from A into B.
    const int expectedNext[10] = {1, 2, 3, 4, 5, -1, 7, 8, 9, -1};
    const auto at = [&s](int i) -> Nucleotide* { return i < 0 ? nullptr : &s.nucleotide(i); };
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.nucleotide(i).prev, at(expectedPrev[i])) << "entry " << i;
        EXPECT_EQ(s.nucleotide(i).next, at(expectedNext[i])) << "entry " << i;
    }

    // Running numbers skip the dummy at 5.
    const int realEntries[8] = {0, 1, 2, 3, 4, 6, 7, 8};
    for (int g = 0; g < 8; ++g) {
        // Index and array entry part ways after the first dummy: entry 6 has index 5, and its P
        // and C4' stand at 10 and 11 in backbone.
        Nucleotide_Base3Atoms& n = s.nucleotide(realEntries[g]);
        EXPECT_EQ(n.index, g);
        EXPECT_EQ(n.nucleotidesPtr, s.nucleotides.get());
        EXPECT_EQ(s.backbone[2 * g], &n.atomP);
        EXPECT_EQ(s.backbone[2 * g + 1], &n.atomC4);
        const Atom* expectedAtoms[5] = {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46};
        for (int a = 0; a < 5; ++a)
            EXPECT_EQ(s.atoms[5 * g + a], expectedAtoms[a]);
    }
}

TEST_F(RNAStructureTest, AllocationNeedsBothCounts)
{
    // The other count is valid in each row, so the message shows which of the two was refused.
    const struct {
        int nucleotides;
        int withDummies;
        const char* message;
    } cases[] = {
        {0, 1, "numberOfNucleotides has to be initialized before calling this function"},
        {-3, 1, "numberOfNucleotides has to be initialized before calling this function"},
        {4, 0, "numberOfNucleotides_with_dummies has to be initialized before calling this function"},
    };
    for (const auto& c : cases) {
        RNAStructure s;
        s.numberOfNucleotides = c.nucleotides;
        s.numberOfNucleotides_with_dummies = c.withDummies;
        EXPECT_EXIT(s.allocateTables(), ::testing::ExitedWithCode(1),
                    std::string("error in void RNAStructure::allocateTables\\(\\): ") + c.message);
    }
}

TEST_F(RNAStructureTest, ChainsAreFoundByLetter)
{
    RNAStructure s;
    layOutFiveAndThree(s);
    EXPECT_EQ(s.findChainIndex('A'), 0);
    EXPECT_EQ(s.findChainIndex('B'), 1);
    EXPECT_EQ(s.findChainIndex('C'), -1);
}

TEST_F(RNAStructureTest, NucleotidesAreFoundByResidueNumber)
{
    RNAStructure s;
    layOutFiveAndThree(s);
    for (int i = 6; i <= 8; ++i)
        s.nucleotide(i).atomP.resSeq = i + 4;  // 10, 11, 12

    // Spaces are dropped even between digits, so " 1 2 " is read as 12. The search stays within
    // the given chain: number 10 exists in B but gives -1 in A.
    const struct {
        int chain;
        const char* text;
        int expected;
    } cases[] = {{1, "12", 8}, {1, " 1 2 ", 8}, {1, "10", 6}, {1, "99", -1}, {0, "10", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(s.findNuclIndex(c.chain, c.text), c.expected) << "'" << c.text << "' in chain " << c.chain;

    // An unknown residue number is an ordinary result of -1, whereas a chain index outside the
    // table ends the program.
    EXPECT_EXIT(s.findNuclIndex(2, "1"), ::testing::ExitedWithCode(1),
                "chainIndex out of the chains table: 2, but should be in range 0:1");
    EXPECT_EXIT(s.findNuclIndex(-1, "1"), ::testing::ExitedWithCode(1),
                "chainIndex out of the chains table: -1, but should be in range 0:1");
    // The message shows x1 because the spaces are removed before the conversion is tried.
    EXPECT_EXIT(s.findNuclIndex(0, " x 1"), ::testing::ExitedWithCode(1),
                "error conversion of string x1 into integer RNAStructure::findNuclIndex");
}

TEST_F(RNAStructureTest, TablesLoadAndConformerLibrariesShareTheSeed)
{
    ScopedWorkDir dir;
    RNAStructure s;
    // Set before the tables are read, because the conformer libraries take their random state from
    // it while loading.
    s.seed = 11;
    s.readHistograms();

    EXPECT_EQ(s.distPC.getName(), "dist_PC.data.new_hist");
    EXPECT_EQ(s.etaTheta.getName(), "eta_theta.data.new_hist");
    for (const auto& library : s.conformers) {
        ASSERT_NE(library, nullptr);
        // All libraries start from the same state, the one derived from seed 11, rather than
        // continuing one another's stream.
        EXPECT_EQ(library->get_randState(), seededRand48State(11));
    }
    ASSERT_NE(s.histograms3D, nullptr);
    EXPECT_NE(s.histograms3D->getHistogramPtrByName("GC3.hist"), nullptr);
    ASSERT_NE(s.ellipsoids, nullptr);
    EXPECT_NE(s.ellipsoids->getEllipsoidPtrByName("N_GC_N"), nullptr);
}

TEST_F(RNAStructureTest, TableLoadingStopsAtTheFirstMissingFile)
{
    ScopedWorkDir dir(false);
    RNAStructure s;
    EXPECT_EXIT(s.readHistograms(), ::testing::ExitedWithCode(1), "dist_PC");
}

}  // namespace
