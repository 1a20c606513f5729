/*
 * Builds a fragment library from one reference hairpin, then checks what it holds, that it
 * survives being written and read, and that damaged files are refused. One helper runs the whole
 * chain from structure to library, and each test calls it afresh, so the tests share no state. The
 * malformed files are made by editing a well-formed one, which leaves the damage under test as the
 * reason for the refusal.
 */
#include "CanonicalPartners.h"
#include "DerivationParameters.h"
#include "HelixStepStatistics.h"
#include "LoopFragmentCollector.h"
#include "TableFileWriter.h"
#include "TrainingStructure.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The order follows the data: partners are detected first because both collectors take them, and
// the step statistics are gathered before library() joins them to the collected loops.
FragmentLibrary libraryOfTheHairpin2KOC()
{
    const DerivationParameters p;
    const CanonicalPairDetector detector(p.hBondMax, p.pairC1C1Min, p.pairC1C1Max, p.pairNormalsMax);
    TrainingStructure structure(std::string(MARLUNE_REFERENCE_DIR) + "/2KOC.pdb");
    const std::vector<int> partner = detectCanonicalPartners(structure, detector);
    HelixStepStatistics steps;
    steps.collect(structure, partner);
    LoopFragmentCollector collector;
    // The name passed here is what the loop's source begins with, "2KOC.pdb A5" in the first test;
    // it is given without the folder.
    collector.collect(structure, partner, "2KOC.pdb");
    return collector.library(steps);
}

void expectNear(const Point3D& a, const Point3D& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The ASSERT on the sizes leaves only this helper, which keeps the loop from indexing past the
// shorter list; the calling test goes on.
void expectNear(const std::vector<FragmentNucleotide>& a, const std::vector<FragmentNucleotide>& b, double tolerance)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].baseType, b[k].baseType);
        for (int atom = 0; atom < PSEUDO_ATOMS; ++atom)
            expectNear(a[k].atoms[atom], b[k].atoms[atom], tolerance);
    }
}

// The UUCG hairpin 2KOC (GGCAC UUCG GUGCC, five pairs): its one loop, closed
// by C5-G10, and the mean pairs and steps of its stem.
TEST(LoopFragmentCollectorTest, TheLoopOfANativeHairpinWithItsSource)
{
    const FragmentLibrary library = libraryOfTheHairpin2KOC();
    ASSERT_EQ(library.loops.size(), 1u);
    const LoopFragment& loop = library.loops[0];
    // A5 is the chain and number of C5, the 5' nucleotide of the closing pair, not of the first
    // unpaired one.
    EXPECT_EQ(loop.source, "2KOC.pdb A5");
    // Segment lengths count the unpaired nucleotides only, while the fragment also stores its
    // closing pair: 4 + 2 gives the six letters C UUCG G below.
    EXPECT_EQ(loop.segmentLengths, std::vector<int>{4});
    std::string sequence;
    for (const FragmentNucleotide& nucleotide : loop.nucleotides)
        sequence += v_baseType2fastaName[nucleotide.baseType];
    EXPECT_EQ(sequence, "CUUCGG");
    const int gc = HelixStepTable::pairKind(2, 1);
    // G1-C14 and G2-C13 begin a step read along the 5' strand, G12-C3 and G10-C5 one read along the other.
    EXPECT_EQ(library.pairCounts[gc], 4);
    // Only G1-C14 followed by G2-C13 stacks two pairs with G on the same strand, hence a single
    // count.
    EXPECT_EQ(library.stepCounts[HelixStepTable::parseStepName("GG/CC")], 1);
}

// The writer's file reads back as the library it was written from (to its
// printed decimals), and written again it gives the same bytes.
TEST(LoopFragmentCollectorTest, TheWrittenLibraryReadsBackAsWritten)
{
    // No data link is needed here; the directory only receives the two files written under
    // relative names.
    ScopedWorkDir dir(false);
    const FragmentLibrary library = libraryOfTheHairpin2KOC();
    writeFragmentLibrary("fragments.data", library);
    const FragmentLibrary read = FragmentLibrary::read("fragments.data");
    // Each tolerance is half a unit of a decimal place: 5e-5 for the fourth, 5e-4 for the third
    // and 5e-3 for the second, so loop coordinates are held to less than the base shapes.
    for (int type = 0; type < 4; ++type) {
        expectNear(read.baseShapes[type].c2, library.baseShapes[type].c2, 5e-5);
        expectNear(read.baseShapes[type].c46, library.baseShapes[type].c46, 5e-5);
        expectNear(read.baseShapes[type].c1, library.baseShapes[type].c1, 5e-5);
    }
    EXPECT_EQ(read.pairCounts, library.pairCounts);
    EXPECT_EQ(read.stepCounts, library.stepCounts);
    for (int kind = 0; kind < HelixStepTable::PAIR_KINDS; ++kind)
        expectNear(read.pairs[kind], library.pairs[kind], 5e-4);
    for (int step = 0; step < HelixStepTable::STEPS; ++step)
        expectNear(read.steps[step], library.steps[step], 5e-4);
    ASSERT_EQ(read.loops.size(), 1u);
    EXPECT_EQ(read.loops[0].source, library.loops[0].source);
    EXPECT_EQ(read.loops[0].segmentLengths, library.loops[0].segmentLengths);
    expectNear(read.loops[0].nucleotides, library.loops[0].nucleotides, 5e-3);

    // Values already rounded by the first writing must print as themselves; a value that drifted
    // with each rewriting would pass the tolerances above but fail here.
    writeFragmentLibrary("again.data", read);
    EXPECT_EQ(readFile("again.data"), readFile("fragments.data"));
}

TEST(LoopFragmentCollectorTest, AMalformedLibraryEndsTheProgram)
{
    // In this style the death-test child runs the test again from its start, so it makes its own
    // directory and files before reaching the read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedWorkDir dir(false);
    writeFragmentLibrary("fragments.data", libraryOfTheHairpin2KOC());
    const std::string text = readFile("fragments.data");
    std::string hugePairCount = text;
    // Points at the first character of the count: the nine characters of "\nPAIR XY " cover the
    // line end, the record name and a two-letter pair name. The replacement then runs to the next
    // space.
    const size_t count = hugePairCount.find("\nPAIR ") + std::strlen("\nPAIR XY ");
    hugePairCount.replace(count, hugePairCount.find(' ', count) - count, "1e49");
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The cut at size - 2 steps over the final line end, so exactly the last line is dropped. In
    // the short sequence, a segment of 4 plus the closing pair needs 6 letters, but GAAAC has 5.
    const Case cases[] = {
        {"a loop cut short", text.substr(0, text.rfind('\n', text.size() - 2) + 1), "15 coordinates of a loop"},
        {"no base shapes", text.substr(text.find("\nPAIR") + 1), "no BASE line for A"},
        {"an unknown record", text + "KNOT 1 2\n", "none of BASE, PAIR, STEP or LOOP"},
        {"a sequence too short", text + "LOOP x.pdb A1 4 GAAAC\n", "has 6 nucleotides, but its sequence 5"},
        {"a count beyond any library", hugePairCount, "holds 1e49 where a count from 0 to"},
        {"a segment beyond any loop", text + "LOOP x.pdb A1 1e49 GAAAC\n", "holds 1e49 where a count from 0 to 100000"},
        {"a segment of half a nucleotide", text + "LOOP x.pdb A1 2.5 GAAAC\n", "holds 2.5 where a count"},
    };
    // The read exits in a child process, so the loop carries on and the next case overwrites
    // bad.data. The exit status is 1 for every case; the message tells them apart.
    for (const Case& c : cases) {
        dir.write("bad.data", c.text);
        EXPECT_EXIT(FragmentLibrary::read("bad.data"), ::testing::ExitedWithCode(1), c.message) << c.name;
    }
}

}  // namespace
