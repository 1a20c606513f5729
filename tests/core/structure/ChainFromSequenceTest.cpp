/*
 * Checks how chains are built from a sequence file: where the backbone starts, how bases are
 * placed on it, how atoms are named and numbered, and which files are refused. build turns a text
 * into a structure, with blanks or line breaks between chains. Each chain is followed by a dummy
 * that takes up a nucleotide entry but no atom serial, and many of the expected indices rest on
 * that. Faulty input ends the process, so those cases run inside EXPECT_EXIT.
 */
#include "structure/RNAStructure.h"
#include "support/TestSupport.h"
#include "LiteralPattern.h"
#include "SequenceStructureTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <sys/stat.h>

namespace {

class ChainFromSequenceTest : public SequenceStructureTest {};

void expectNear(const Point3D& actual, const Point3D& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ChainFromSequenceTest, OneChainLiesOnTheCircleWithItsDummy)
{
    const auto s = build("GGGAAACCC");
    EXPECT_EQ(s->numberOfChains, 1);
    EXPECT_EQ(s->numberOfNucleotides, 9);
    EXPECT_EQ(s->numberOfNucleotides_with_dummies, 10);
    EXPECT_EQ(s->chains[0].lastNucleotide, 8);
    EXPECT_EQ(s->nucleotide(9).baseType, -1);
    EXPECT_EQ(s->nucleotide(8).next, &s->nucleotide(9));

    // Twenty backbone pseudo-atoms share the circle: step pi/10.
    const double step = PI / 10.0;
    // Neighbours lie 2.8849 apart in the x-z plane and 2.5343 apart in y, which together give the
    // bond: 2.8849^2 + 2.5343^2 = 3.84^2. The radius is the one whose chord over one step is
    // 2.8849, here 2.8849 / (2 * sin(pi/20)) = 9.2208.
    const double radius = 2.884916755738724 / (2.0 * std::sin(step / 2.0));
    EXPECT_NEAR(radius, 9.2208, 1e-4);
    expectNear(s->nucleotide(0).atomP.coord, Point3D(0.0, 0.0, radius));
    expectNear(s->nucleotide(0).atomC4.coord,
               Point3D(radius * std::sin(step), 2.5343352801983317, radius * std::cos(step)));
    // Nine nucleotides with two atoms each come before the dummy, so its P is 18 steps round the
    // circle. Like the first P it lies at y = 0, while the C4' above is raised.
    expectNear(s->nucleotide(9).atomP.coord, Point3D(radius * std::sin(18 * step), 0.0, radius * std::cos(18 * step)));
    // For the last nucleotide, next is the dummy, so the bond onto it is measured too.
    for (int k = 0; k < 9; ++k) {
        const Nucleotide_Base3Atoms& n = s->nucleotide(k);
        EXPECT_NEAR(n.atomP.coord.distance(n.atomC4.coord), 3.84, 1e-9);
        EXPECT_NEAR(n.atomC4.coord.distance(n.next->atomP.coord), 3.84, 1e-9);
    }
}

// A circle for 1,600 nucleotides would reach 1,470 A from the centre, beyond
// the columns of a PDB record; the chain winds on a spiral of two turns.
TEST_F(ChainFromSequenceTest, LongChainStartsOnASpiralThatFitsPDBRecords)
{
    std::string sequence;
    for (int k = 0; k < 400; ++k)
        sequence += "GACU";
    const auto s = build(sequence.c_str());
    double widest = 0.0, lowest = 0.0, highest = 0.0;
    for (int k = 0; k < s->numberOfNucleotides_with_dummies; ++k) {
        for (const Atom* atom : {&s->nucleotide(k).atomP, &s->nucleotide(k).atomC4}) {
            // The spiral winds round the y axis, so x and z give the distance from the axis and y
            // gives the rise.
            widest = std::max(widest, std::hypot(atom->coord.x, atom->coord.z));
            lowest = std::min({lowest, atom->coord.x, atom->coord.y, atom->coord.z});
            highest = std::max(highest, atom->coord.y);
        }
    }
    // A coordinate field has eight characters with three decimals, so -999.999 is the lowest value
    // that fits.
    EXPECT_GT(lowest, -999.999);
    EXPECT_LT(widest, 900.0);
    EXPECT_GT(highest, 40.0);  // two turns 40 A apart
    // The rise tilts the bonds a little: 0.025 A per atom against 3.84.
    for (int k = 0; k < s->numberOfNucleotides - 1; ++k) {
        const Nucleotide_Base3Atoms& n = s->nucleotide(k);
        EXPECT_NEAR(n.atomP.coord.distance(n.atomC4.coord), 3.84, 0.02);
        EXPECT_NEAR(n.atomC4.coord.distance(n.next->atomP.coord), 3.84, 0.02);
    }
}

TEST_F(ChainFromSequenceTest, BasesArePlacedFromConformersAndConfirmed)
{
    const auto s = build("GGGAAACCC");
    // Stops before entry 9, the dummy, which gets no base.
    for (int k = 0; k < 9; ++k) {
        const Nucleotide_Base3Atoms& n = s->nucleotide(k);
        ASSERT_NE(n.baseConformers, nullptr);
        EXPECT_EQ(n.baseConformers, s->conformers[n.baseType].get());
        EXPECT_NE(n.baseBaseHistograms[2], nullptr);
        // A drawn conformer put the nitrogen away from C4'.
        EXPECT_GT(n.atomN.coord.distance(n.atomC4.coord), 1.0) << "nucleotide " << k;
        // MB lies midway between the base's nitrogen and its C4 or C6.
        expectNear(n.atomMB.coord, (n.atomN.coord + n.atomC46.coord) * 0.5);
        // A tolerance of 0 asks for equal numbers: the placed bases are already confirmed, so a
        // first move that is undone returns to them.
        expectNear(n.atomC2.coordOld, n.atomC2.coord, 0.0);
        expectNear(n.atomP.coordOld, n.atomP.coord, 0.0);
    }
    // The dummy is bound to nothing and keeps its circle position only.
    EXPECT_EQ(s->nucleotide(9).baseConformers, nullptr);
}

TEST_F(ChainFromSequenceTest, SameSeedBuildsTheSameStructure)
{
    const auto a = build("GGGAAACCC");
    // The second build must not depend on random numbers used up by the first. The base atom
    // compared below comes from a drawn conformer, so a different draw would show.
    const auto b = build("GGGAAACCC");
    for (int k = 0; k < 9; ++k)
        expectNear(a->nucleotide(k).atomC46.coord, b->nucleotide(k).atomC46.coord, 0.0);
}

TEST_F(ChainFromSequenceTest, AtomsAreNamedAndNumberedAcrossChains)
{
    // The capture has to start before build, which prints one line per chain.
    testing::internal::CaptureStdout();
    const auto s = build("GGAC uucc");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "chain 1 read from: chains.seq: GGAC\nchain 2 read from: chains.seq: uucc\n");
    EXPECT_EQ(s->numberOfChains, 2);
    EXPECT_EQ(s->numberOfNucleotides_with_dummies, 10);

    // Entries count the dummies but serials do not: entry 5 is the first of chain B, after four
    // nucleotides and a dummy, and its first serial is 4 * 5 + 1 = 21. Residue numbers start again
    // in each chain. Lower-case letters give the same types and names as capitals.
    const struct {
        int entry;
        int baseType;
        char chainId;
        int resSeq;
        int firstSerial;
        const char* resName;
        const char* names[5];
    } cases[] = {
        {0, 2, 'A', 1, 1, "  G", {" P  ", " C4'", " N9 ", " C2 ", " C6 "}},
        {3, 1, 'A', 4, 16, "  C", {" P  ", " C4'", " N1 ", " C2 ", " C4 "}},
        {5, 3, 'B', 1, 21, "  U", {" P  ", " C4'", " N1 ", " C2 ", " C4 "}},
        {8, 1, 'B', 4, 36, "  C", {" P  ", " C4'", " N1 ", " C2 ", " C4 "}},
    };
    for (const auto& c : cases) {
        const Nucleotide_Base3Atoms& n = s->nucleotide(c.entry);
        EXPECT_EQ(n.baseType, c.baseType) << "entry " << c.entry;
        // This is the order of the serials within a nucleotide. The last atom is C6 in G but C4 in
        // C and U.
        const Atom* written[5] = {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46};
        for (int a = 0; a < 5; ++a) {
            EXPECT_STREQ(written[a]->name, c.names[a]);
            EXPECT_STREQ(written[a]->resName, c.resName);
            EXPECT_EQ(written[a]->chainId, c.chainId);
            EXPECT_EQ(written[a]->resSeq, c.resSeq);
            EXPECT_EQ(written[a]->serial, c.firstSerial + a);
            EXPECT_EQ(written[a]->occupancy, 1.0);
            EXPECT_EQ(written[a]->bFactor, 0.0);
            // The list holds pointers to the nucleotides' own atoms, at serial - 1, so the dummy
            // of chain A leaves no gap in it.
            EXPECT_EQ(s->atoms[c.firstSerial - 1 + a], written[a]);
        }
        EXPECT_STREQ(n.atomMB.name, "MB");
        EXPECT_EQ(n.atomMB.chainId, c.chainId);
        EXPECT_EQ(n.atomMB.resSeq, c.resSeq);
    }
    EXPECT_EQ(s->nucleotide(4).baseType, -1);
    EXPECT_EQ(s->nucleotide(5).prev, nullptr);
}

TEST_F(ChainFromSequenceTest, ChainLettersRunFromAToZThenFromAToZInLowerCase)
{
    std::string words;
    for (int i = 0; i < 52; ++i)
        words += "GCA\n";
    const auto s = build(words);
    EXPECT_EQ(s->numberOfChains, 52);
    // The rows take both ends of each alphabet, where the step from 'Z' to 'a' falls between
    // chains 25 and 26. The letter must also lead back to its chain.
    const struct {
        int chain;
        char letter;
    } cases[] = {{0, 'A'}, {25, 'Z'}, {26, 'a'}, {51, 'z'}};
    for (const auto& c : cases) {
        EXPECT_EQ(s->nucleotide(s->chains[c.chain].firstNucleotide).atomC46.chainId, c.letter);
        EXPECT_EQ(s->findChainIndex(c.letter), c.chain);
    }
}

TEST_F(ChainFromSequenceTest, FaultyFilesStopWithTheirMessage)
{
    std::string tooMany;
    for (int i = 0; i < 53; ++i)
        tooMany += "GCA ";
    // The "length before letters" row has a wrong letter in chain 1 and again in chain 2, yet
    // expects the message about length, so the lengths of all chains are checked before any
    // letter. Positions and chains in the messages count from 1.
    const struct {
        const char* what;
        std::string content;
        std::string message;
    } cases[] = {
        {"too many chains", tooMany, "too many chain in file: chains.seq\nincrease MAX_N_CHAINS and recompile\n"},
        {"one letter", "G", "chain 1 is to short, cannot be properly initiated\n"},
        {"two letters", "GGGA\nAC", "chain 2 is to short, cannot be properly initiated\n"},
        {"length before letters", "GGXA GX", "chain 2 is to short"},
        {"letter T", "ACGT", "Incorrect type of base in input file chains.seq: T at position 4 of chain 1\n"},
        {"a digit in the second chain", "GGG AC1",
         "Incorrect type of base in input file chains.seq: 1 at position 3 of chain 2\n"},
        {"empty file", " \n\t\n", "numberOfNucleotides has to be initialized before calling this function\n"},
    };
    // The pattern has no "$", so a row may give just the beginning of its message. Each build
    // exits in a child process, and the loop goes on.
    for (const auto& c : cases)
        EXPECT_EXIT(build(c.content), ::testing::ExitedWithCode(1),
                    literalPattern(c.message))
            << c.what;

    // A folder is no sequence file.
    ASSERT_EQ(mkdir("folder.seq", 0755), 0);
    for (const char* name : {"absent.seq", "folder.seq"})
        EXPECT_EXIT(
            {
                RNAStructure s;
                s.createFromSequence(name);
            },
            ::testing::ExitedWithCode(1), literalPattern(std::string("Error in opening file ") + name + "\n"));
}

}  // namespace
