/*
 * Checks which residues CoarseGrainedStructure keeps from a PDB file, which it leaves out and
 * reports, and when it ends the program instead. Input files are put together from generated
 * residues and a few handwritten records. The constructor reports on stderr, so the tests capture
 * that stream or match it in a child process.
 */
#include "CoarseGrainedStructure.h"

#include "CoarseGrainedPdb.h"
#include "core/structure/LiteralPattern.h"
#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CoarseGrainedStructureTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Has to stay declared before ellipsoids: members are built in this order, and the table is
    // opened by a path relative to the work directory.
    ScopedWorkDir dir;
    Ellipsoids_ReadAndStore ellipsoids{"./data/ellipsoids_for_SS_3.data"};
};

// Removes the first line containing part, which must occur in the text. If that is the very first
// line, rfind returns npos and adding 1 wraps to 0, the right start.
std::string withoutLine(std::string text, const std::string& part)
{
    const std::size_t at = text.find(part);
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.erase(start, text.find('\n', at) + 1 - start);
}

TEST_F(CoarseGrainedStructureTest, ResiduesThatCannotBeModelledAreLeftOutAndCounted)
{
    std::vector<PlacedResidue> chainA = pairedChain("GGGGGCC", {});
    // Set after pairedChain, which needs a real base to look up the ideal coordinates.
    chainA[4].base = 'X';  // a residue name that is no nucleotide
    std::vector<PlacedResidue> chainB = pairedChain("GC", {});
    for (PlacedResidue& r : chainB)
        r.chain = 'B';
    const std::string allAtomLine = "ATOM    900  O5'   G A   2      95.000   1.000   2.000  1.00  0.00           O\n";
    const std::string water = "HETATM  901  O   HOH A  30      10.000  10.000  10.000  1.00  0.00           O\n";
    // Each coarseGrainedPdb call adds its own TER and END, so these stand in the middle of the
    // text. G1 and G2 are still expected to be kept, although a chain of two would be too short:
    // reading goes on past END, and the pieces of chain A count as one chain.
    std::string text = coarseGrainedPdb({chainA[0], chainA[1]}) + allAtomLine;
    text += withoutLine(coarseGrainedPdb({chainA[2]}), " C2 ") + water;
    text += coarseGrainedPdb({chainA[3], chainA[4], chainA[5], chainA[6]}) + coarseGrainedPdb(chainB);
    dir.write("mixed.pdb", text);

    ::testing::internal::CaptureStderr();
    const CoarseGrainedStructure s("mixed.pdb", "reference", ellipsoids);
    const std::string err = ::testing::internal::GetCapturedStderr();

    // Kept: G1, G2, G4, C6, C7. Left out: G3 without C2, the water, X5 and the
    // two nucleotides of chain B, too short to be closed.
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s.leftOut(), 5);
    const int expectedNumbers[] = {1, 2, 4, 6, 7};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.residue(i).atomP.resSeq, expectedNumbers[i]);
    EXPECT_EQ(s.residue(3).baseType, 1);
    // Index 3 is residue 6, the sixth of chainA, and slot 4 holds the C4 of a pyrimidine. Exact
    // equality requires its coordinates to survive being written with three decimals.
    EXPECT_EQ(s.residue(3).atomC46.coord.squaredDistance(chainA[5].atoms[4]), 0.0);
    EXPECT_NE(err.find("missing atom (or wrong file format) _C2_ in residue 3 chain A\n"), std::string::npos) << err;
    EXPECT_NE(err.find("note: 5 residue(s) of the reference file mixed.pdb left out: not A, C, G or U with P, C4', "
                       "N9/N1, C2 and C6/C4, or in a chain of fewer than 3 such nucleotides\n"),
              std::string::npos)
        << err;
}

TEST_F(CoarseGrainedStructureTest, FilesWithoutNucleotidesToCompareAreRefused)
{
    dir.write("water.pdb", "HETATM    1  O   HOH A   1      10.000  10.000  10.000  1.00  0.00           O\n");
    dir.write("empty.pdb", "REMARK nothing\nEND\n");
    // Three separate stages: a file that cannot be read, one without atom records, and one whose
    // atoms form no usable nucleotide.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"absent.pdb", "cannot read the model file absent.pdb\n"},
        {"empty.pdb", "\ninput file: empty.pdb, contains no atoms, a proper pdb file is required\n"},
        {"water.pdb", "the model file water.pdb holds no nucleotide of A, C, G or U with P, C4', N9/N1, C2 and "
                      "C6/C4 in a chain of at least 3 such nucleotides\n"},
    };
    // EXPECT_EXIT takes a regular expression, in which the full stops and similar signs of these
    // messages would have a special meaning; literalPattern turns the text into a pattern for
    // itself.
    for (const auto& c : cases)
        EXPECT_EXIT(CoarseGrainedStructure(c.file, "model", ellipsoids), ::testing::ExitedWithCode(1),
                    literalPattern(c.message))
            << c.file;
}

}  // namespace
