/*
 * Checks the secondary structure file by building structures whose contacts are known in advance.
 * Bases are set down from the ideal base coordinates, either alone or facing a partner, and
 * writeSecondStrcToFile has to find those pairs from the geometry alone and write them as bracket
 * lines. The order matters: coordinates first, then the middle points and pairing vectors derived
 * from them, then the writing. The remaining tests drive the writer into its fatal exits: too many
 * lines, an output name that is taken and an empty structure.
 */
#include "structure/RNAStructure.h"
#include "support/TestSupport.h"
#include "SequenceStructureTest.h"
#include "core/nucleotide/IdealBases.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// The row of IDEAL_BASES is picked by baseType and its three entries go to N, C2 and C46 in that
// order, so the pointer array must keep the order of the table. With asPartner the same ideal base
// is laid out as the facing one of the pair whose first base sits at origin.
void placeBase(Nucleotide_Base3Atoms& n, const Point3D& origin, bool asPartner)
{
    Atom* atoms[3] = {&n.atomN, &n.atomC2, &n.atomC46};
    for (int a = 0; a < 3; ++a) {
        atoms[a]->coord = placeInPairFrame(IDEAL_BASES[n.baseType][a], origin, asPartner);
    }
}

// Every real nucleotide alone, 100 A from the others, except the second
// nucleotide of each pair, which faces the first one.
void placePairs(RNAStructure& s, const std::vector<std::pair<int, int>>& pairs)
{
    const auto origin = [](int entry) { return Point3D(100.0 * entry, 0.0, 0.0); };
    for (int k = 0; k < s.numberOfNucleotides_with_dummies; ++k)
        if (!s.isDummy(k))
            placeBase(s.nucleotide(k), origin(k), false);
    // This pass must follow the first one, because it overwrites the lone placement: the partner
    // leaves its own slot and moves to the origin of pair.first. For {0, 8} base 8 goes from x =
    // 800 to face base 0 at x = 0.
    for (const auto& pair : pairs)
        placeBase(s.nucleotide(pair.second), origin(pair.first), true);
    // Middle points and pairing vectors are computed from the atoms, so they wait until no base
    // moves any more.
    for (int k = 0; k < s.numberOfNucleotides_with_dummies; ++k) {
        if (!s.isDummy(k)) {
            s.nucleotide(k).calcMiddlePoint();
            s.nucleotide(k).calcPairingVectors();
        }
    }
}

class SecondStructureOutputTest : public SequenceStructureTest {
protected:
    std::unique_ptr<RNAStructure> pairedStructure(const std::string& sequence,
                                                  const std::vector<std::pair<int, int>>& pairs)
    {
        auto s = build(sequence);
        s->setOutputBasename("./ss");
        placePairs(*s, pairs);
        return s;
    }
};

TEST_F(SecondStructureOutputTest, PairsAreWrittenAsNestedBracketLines)
{
    // Row j pairs base 0 with base j + 1: for j = 2 it is "(..)....." with nine characters, one
    // for each base.
    std::string eightLines;
    for (int j = 0; j < 8; ++j)
        eightLines += "(" + std::string(j, '.') + ")" + std::string(7 - j, '.') + "\n";

    // Pair indices count array entries, so the dummy between two chains takes one: in "GGAAA UUCC"
    // the second chain starts at 6, and entry 5 appears as the space. In the pseudoknot 2-7 and
    // 3-6 cross 0-5 and 1-4, which forces a second line.
    const struct {
        const char* what;
        const char* sequence;
        std::vector<std::pair<int, int>> pairs;
        std::string expected;
    } cases[] = {
        {"no contact", "GGGAAACCC", {}, ".........\n\n"},
        {"hairpin", "GGGAAACCC", {{0, 8}, {1, 7}, {2, 6}}, "(((...)))\n\n"},
        {"pseudoknot", "GGGGCCCC", {{0, 5}, {1, 4}, {2, 7}, {3, 6}}, "((..))..\n..((..))\n\n"},
        {"two chains", "GGAAA UUCC", {{0, 9}, {1, 8}}, "((... ..))\n\n"},
        {"two chains without contact", "GGAAA UUCC", {}, "..... ....\n\n"},
        {"eight partners of one base", "GCCCCCCCC", {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}},
         eightLines + "\n"},
    };
    for (const auto& c : cases) {
        const auto s = pairedStructure(c.sequence, c.pairs);
        s->frameNumber = 4;
        s->writeSecondStrcToFile();
        EXPECT_EQ(readFile("ss-000004.ss_detected"), c.expected) << c.what;
    }
}

TEST_F(SecondStructureOutputTest, ANinthLineStopsTheRun)
{
    // Base 0 can carry one bracket per line, so nine partners need nine lines, one more than the
    // eight that the previous test still writes.
    std::vector<std::pair<int, int>> pairs;
    for (int k = 1; k <= 9; ++k)
        pairs.emplace_back(0, k);
    const auto s = pairedStructure("GCCCCCCCCC", pairs);
    EXPECT_EXIT(s->writeSecondStrcToFile(), ::testing::ExitedWithCode(1),
                "too many pseudoknots detected, increase MAX_SS_LINES and recompile, internal program error is also "
                "possible\n");
}

TEST_F(SecondStructureOutputTest, AnUnwritableFileStopsTheRun)
{
    const auto s = pairedStructure("GGGAAACCC", {});
    // A directory that already holds the name of the first frame's file makes the final step of
    // the writing fail.
    ASSERT_EQ(mkdir("ss-000001.ss_detected", 0700), 0);
    EXPECT_EXIT(s->writeSecondStrcToFile(), ::testing::ExitedWithCode(1),
                "cannot put file ./ss-000001.ss_detected in place: Is a directory\n");
}

TEST_F(SecondStructureOutputTest, AStructureWithoutNucleotidesCannotBeWritten)
{
    RNAStructure s;
    EXPECT_EXIT(s.writeSecondStrcToFile(), ::testing::ExitedWithCode(1),
                "improper use of function RNAStructure::writeSecondStrcToFile");
}

}  // namespace
