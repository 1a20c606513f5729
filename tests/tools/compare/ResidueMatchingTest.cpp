/*
 * Checks which residues of a model are matched with which residues of a reference, by chain and
 * number or by order in the file. The result is two index lists of equal length, where entry k of
 * one belongs to entry k of the other. The tests also pin the exact text of the warnings and of
 * the error for a repeated residue, so a change of wording in the matching code has to be made
 * here too.
 */
#include "ResidueMatching.h"

#include "CoarseGrainedPdb.h"
#include "CoarseGrainedStructure.h"
#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A chain of the given bases, letter and first residue number.
std::vector<PlacedResidue> chain(const std::string& sequence, char letter, int firstNumber)
{
    std::vector<PlacedResidue> residues = pairedChain(sequence, {});
    for (PlacedResidue& r : residues) {
        r.chain = letter;
        // The builder numbers residues from 1, so a first number of 10 adds 9 and turns 1, 2, 3
        // into 10, 11, 12.
        r.number += firstNumber - 1;
    }
    return residues;
}

std::vector<PlacedResidue> joined(std::vector<PlacedResidue> first, const std::vector<PlacedResidue>& second)
{
    // The first chain is taken by value, so appending to it leaves the caller's vector as it was.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class ResidueMatchingTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    std::unique_ptr<CoarseGrainedStructure> read(const std::string& name, const std::vector<PlacedResidue>& residues)
    {
        dir.write(name, coarseGrainedPdb(residues));
        // The file name picks the label: model.pdb is read as the model, and any other name as the
        // reference.
        return std::make_unique<CoarseGrainedStructure>(name, name == "model.pdb" ? "model" : "reference",
                                                        ellipsoids);
    }

    ScopedWorkDir dir;
    Ellipsoids_ReadAndStore ellipsoids{"./data/ellipsoids_for_SS_3.data"};
};

TEST_F(ResidueMatchingTest, ResiduesMatchByChainAndNumberWhateverTheirOrder)
{
    const auto model = read("model.pdb", chain("GGCAU", 'A', 1));
    // Chain B fills indices 0 to 2 and A3 to A7 fill 3 to 7. The model ends at A5, so A6 and A7
    // find no partner.
    const auto reference = read("reference.pdb", joined(chain("CCC", 'B', 10), chain("CAUGG", 'A', 3)));
    const ResidueMatching m(*model, *reference, MatchRule::ChainAndNumber);
    EXPECT_EQ(m.inModel(), (std::vector<int>{2, 3, 4}));      // A3, A4, A5
    EXPECT_EQ(m.inReference(), (std::vector<int>{3, 4, 5}));  // after chain B
}

TEST_F(ResidueMatchingTest, ResiduesMatchByOrderUpToTheShorterFile)
{
    const auto model = read("model.pdb", chain("GGCAU", 'A', 1));
    // The first five bases read GGCAU across the chain break, just as in the model, so the warning
    // about lengths is the only output expected.
    const auto reference = read("reference.pdb", joined(chain("GGC", 'X', 101), chain("AUG", 'Y', 7)));
    ::testing::internal::CaptureStderr();
    const ResidueMatching m(*model, *reference, MatchRule::Order);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "warning: the model has 5 nucleotides and the reference 6; the first 5 of each are compared\n");
    EXPECT_EQ(m.inModel(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m.inReference(), m.inModel());
}

TEST_F(ResidueMatchingTest, DifferentBasesAreReportedAndCompared)
{
    const auto model = read("model.pdb", chain("GGCAU", 'A', 1));
    // The bases differ at residue 2 (G against A) and residue 5 (U against C). The warning counts
    // both but names only the first, and all five residues stay matched.
    const auto reference = read("reference.pdb", chain("GACAC", 'A', 1));
    ::testing::internal::CaptureStderr();
    const ResidueMatching m(*model, *reference, MatchRule::ChainAndNumber);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "warning: 2 compared residue(s) hold different bases in the model and the reference, the first G2 of "
              "chain 'A' in the model against A2 of chain 'A' in the reference\n");
    EXPECT_EQ(m.size(), 5);
}

TEST_F(ResidueMatchingTest, AResidueMetTwiceMakesTheMatchAmbiguous)
{
    const auto model = read("model.pdb", chain("GGCAU", 'A', 1));
    // Two models of the same chain, one after the other.
    const auto reference = read("reference.pdb", joined(chain("GGCAU", 'A', 1), chain("GGCAU", 'A', 1)));
    EXPECT_EXIT(ResidueMatching(*model, *reference, MatchRule::ChainAndNumber), ::testing::ExitedWithCode(1),
                "residue 1 of chain 'A' occurs more than once in the reference file reference.pdb; give one model "
                "per file, or match the residues by order \\(--by-order\\)\n");
}

}  // namespace
