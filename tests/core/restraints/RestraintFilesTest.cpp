/*
 * Feeds distance files and bracket files to the structure and checks the restraint objects,
 * scores, warnings and fatal messages that come out. Accepted lines and pairs become two mirrored
 * objects, one on each nucleotide, with first and second swapped. Files count nucleotides from 1
 * within a chain, while the objects hold indices from 0 over all chains, including the dummy that
 * closes each chain. Faulty files end the program with code 1, and those cases run in child
 * processes so that the structure can be used again.
 */
#include "RestraintStructureTest.h"

#include "restraints/AtomRestraint.h"
#include "restraints/SecStrcRestraint.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

using ::testing::ExitedWithCode;

class RestraintFilesTest : public RestraintStructureTest {
protected:
    // at() throws if there is no k-th restraint, and the cast to a reference throws if it is of
    // another kind. Either way the test fails with an exception instead of reading a wrong object.
    AtomRestraint& atomRestraint(int nucleotide, int k)
    {
        return dynamic_cast<AtomRestraint&>(*s.nucleotide(nucleotide).restraints.at(k));
    }
    SecStrcRestraint& pairRestraint(int nucleotide, int k)
    {
        return dynamic_cast<SecStrcRestraint&>(*s.nucleotide(nucleotide).restraints.at(k));
    }
};

TEST_F(RestraintFilesTest, DistanceLinesBecomeMirroredAtomRestraints)
{
    // Covers the upper limits of the format together with the mapping of names: DISTANCE and SLOPE
    // both give mode 1, WELL gives mode 2, and the atom name C6 leads to atomC46.
    build(HAIRPIN);
    // The longest line and the longest words that the format holds.
    const std::string longestLine = "DISTANCE A/2/P A/9/C4' 3.0 8.0 1.5";
    // 23 zeros and a 9 make 24 characters, which with "A/" and "/MB" give a word of exactly 29,
    // the longest allowed. The zeros do not change the number: it is still nucleotide 9.
    const std::string residue = std::string(23, '0') + "9";
    testing::internal::CaptureStderr();
    // Trailing spaces fill the first line up to 198 characters, the longest accepted, and do not
    // count as a further field.
    readRestraints(longestLine + std::string(198 - longestLine.size(), ' ') + "\n" +
                   "SLOPE\tA/2/P\tA/9/C4'\t3.0\t8.0\t1.5\n"
                   "WELL\tA/2/C6\tA/" + residue + "/MB\t3\t8\t-1.5\n");
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_EQ(s.nucleotide(1).restraints.size(), 3u);
    ASSERT_EQ(s.nucleotide(8).restraints.size(), 3u);
    // Three lines with two objects each; the sum over the whole structure shows that no other
    // nucleotide received one.
    EXPECT_EQ(restraintObjects(), 6);
    const struct {
        int nucleotide, k, partner, mode;
        double weight;
        const Atom *first, *second;
    } cases[] = {
        {1, 0, 8, 1, 1.5, &s.nucleotide(1).atomP, &s.nucleotide(8).atomC4},
        {1, 1, 8, 1, 1.5, &s.nucleotide(1).atomP, &s.nucleotide(8).atomC4},
        {1, 2, 8, 2, -1.5, &s.nucleotide(1).atomC46, &s.nucleotide(8).atomMB},
        {8, 0, 1, 1, 1.5, &s.nucleotide(8).atomC4, &s.nucleotide(1).atomP},
        {8, 1, 1, 1, 1.5, &s.nucleotide(8).atomC4, &s.nucleotide(1).atomP},
        {8, 2, 1, 2, -1.5, &s.nucleotide(8).atomMB, &s.nucleotide(1).atomC46},
    };
    // The last three rows mirror the first three: nucleotide and partner change places, and so do
    // the two atoms, while mode, range and weight stay. The order of the objects follows the order
    // of the lines.
    for (const auto& c : cases) {
        const AtomRestraint& r = atomRestraint(c.nucleotide, c.k);
        SCOPED_TRACE(::testing::Message() << "nucleotide " << c.nucleotide << " object " << c.k);
        EXPECT_EQ(r.nuclIndex_1, c.nucleotide);
        EXPECT_EQ(r.nuclIndex_2, c.partner);
        EXPECT_EQ(r.restrsMode, c.mode);
        EXPECT_EQ(r.minDist, 3.0);
        EXPECT_EQ(r.maxDist, 8.0);
        EXPECT_EQ(r.weight, c.weight);
        // The restraint must point at the atoms inside the structure, not at copies, or its score
        // would not follow their moves.
        EXPECT_EQ(r.firstAtom, c.first);
        EXPECT_EQ(r.secondAtom, c.second);
    }
    EXPECT_TRUE(contains(log, "reading distance restraints...\ndistance restraint added:\n"
                               "chain A atom P nucl 2 and chain A atom C4' nucl 9, unrestricted dist. range: 3.000 "
                               "8.000, weight 1.500\n"));
    EXPECT_TRUE(contains(log, "chain A atom C6 nucl 2 and chain A atom MB nucl " + residue +
                               ", unrestricted dist. range: 3.000 8.000, weight -1.500\nDONE\n\n"));
    // A negative weight is reported but kept as it is, as the -1.5 in the rows above shows.
    EXPECT_TRUE(contains(log, "warning: restraint weight in line 3 file test.restraints has negative value !\n"));
}

// Both limits belong to the range: 10.0 and 12.0 score -1, while 9.9 and 12.1 score 0. There is no
// slope outside, unlike in SLOPE mode.
TEST_F(RestraintFilesTest, WellScoresMinusItsWeightWithinTheRange)
{
    build(HAIRPIN);
    readRestraints("WELL\tA/5/P\tA/20/P\t10.0\t12.0\t1.0\n");
    // One atom goes to the origin and the other along y, so the y coordinate is the distance
    // itself, without rounding from a square root of mixed terms.
    s.nucleotide(4).atomP.coord = {0.0, 0.0, 0.0};
    const struct {
        double distance, energy;
    } cases[] = {{9.9, 0.0}, {10.0, -1.0}, {11.0, -1.0}, {12.0, -1.0}, {12.1, 0.0}};
    for (const auto& c : cases) {
        s.nucleotide(19).atomP.coord = {0.0, c.distance, 0.0};
        // Coordinates set by hand do not update the energy, so the total has to be computed again
        // before it is read.
        s.calcTotalRestraintsEnergy();
        EXPECT_EQ(s.restraintsEnergy, c.energy) << "at " << c.distance << " A";
    }
}

TEST_F(RestraintFilesTest, WarningsLeaveTheLineCounterOnAddedRestraints)
{
    build(HAIRPIN);
    testing::internal::CaptureStderr();
    readRestraints("SLOPE\tA/1/P\tA/2/P\t1\t2\t0\n"
                   "ANGLE\tA/1/P\tA/2/P\t1\t2\t3\n"
                   "SLOPE\tA/1/P\tA/3/P\t1\t2\t-1\n");
    const std::string log = testing::internal::GetCapturedStderr();
    // Two of the three lines were added, each as a mirrored pair of objects.
    EXPECT_EQ(restraintObjects(), 4);
    EXPECT_TRUE(contains(log, "warning: restraint in line 1 file test.restraints has weight zero !\n"));
    EXPECT_TRUE(contains(log, "warning: unknown restrs. keyword in line:\nANGLE\tA/1/P\tA/2/P\t1\t2\t3\n\n"
                               "(line nr: 2), in file: test.restraints\n"));
    EXPECT_TRUE(contains(log, "warning: restraint weight in line 2 file test.restraints has negative value !\n"));
}

// Covers the field count, number format, names, order of limits and length limits. The same
// unknown chain gives different messages for the first and the second atom, because the lookups
// that fail differ.
TEST_F(RestraintFilesTest, FaultyDistanceFilesEndTheProgram)
{
    // "A/", 25 zeros, a 9 and "/P" make 30 characters, one more than a word may have.
    const std::string word30 = "A/" + std::string(25, '0') + "9/P";
    const struct {
        const char* name;
        std::string text, message;
    } cases[] = {
        {"empty last line", "SLOPE A/1/P A/5/P 1 2 1\nWELL A/1/P A/5/P 1 2 1\n\n",
         "error parsing file test.restraints, line 3, check format !!!\n"},
        {"five fields", "SLOPE A/1/P A/5/P 1 2\n", "error parsing file test.restraints, line 1, check format !!!\n"},
        // Numbers that are not wholly finite numbers, and a seventh field.
        {"nan distance", "SLOPE A/1/P A/5/P 1 2 1\nSLOPE A/1/P A/5/P nan 2 1\n",
         "error parsing file test.restraints, line 2, check format !!!\n"},
        {"infinite weight", "WELL A/1/P A/5/P 1 2 inf\n", "error parsing file test.restraints, line 1, check format !!!\n"},
        {"overflowing distance", "WELL A/1/P A/5/P 1 1e400 1\n",
         "error parsing file test.restraints, line 1, check format !!!\n"},
        {"trailing text", "WELL A/1/P A/5/P 1 2.5A 1\n", "error parsing file test.restraints, line 1, check format !!!\n"},
        {"seven fields", "WELL A/1/P A/5/P 1 2 1 1\n", "error parsing file test.restraints, line 1, check format !!!\n"},
        {"only unknown keywords", "ANGLE A/1/P A/5/P 1 2 1\nTORSION A/1/P A/5/P 1 2 1\n",
         "(line nr: 1), in file: test.restraints\nwarning: unknown restrs. keyword in line:\n"
         "TORSION A/1/P A/5/P 1 2 1\n\n(line nr: 1), in file: test.restraints\n"
         "no valid distance restraint was found in file test.restraints, perhaps format error\n"},
        {"missing piece", "SLOPE A//5 A/5/P 1 2 1\n", "error reading distance restraints, format error\n"},
        {"unknown chain", "SLOPE C/1/P A/5/P 1 2 1\n",
         "error parsing file test.restraints chain_id C was not found in starting pdb file\n"},
        {"unknown chain of the second atom", "SLOPE A/1/P C/5/P 1 2 1\n",
         "RNAStructure::findNuclIndex(int, char*): chainIndex out of the chains table: -1, but should be in range "
         "0:0\n"},
        {"unknown residue", "SLOPE A/1/P A/23/P 1 2 1\n",
         "error parsing file test.restraints chain: A nucleotide number: 23 was not found in starting pdb file\n"},
        {"unknown atom", "SLOPE A/1/O2' A/5/P 1 2 1\n",
         "error parsing file test.restraints, nucleotide 1, there is no atom named O2' in Marlune\n"},
        {"min above max", "SLOPE A/1/P A/5/P 1 2 1\nSLOPE A/1/P A/5/P 2.5 2.25 1\n",
         "dist. restrs. error: min unrestricted value (left val) has to be lower or equal than max urestricted value "
         "(right val)\nnow is: min = 2.500 max = 2.250, file: test.restraints, line 2\n"},
        {"word of 30 characters", "SLOPE A/1/P " + word30 + " 1 2 1\n",
         "error parsing file test.restraints, line 1: the word " + word30 + " is longer than 29 characters\n"},
        {"line of 199 characters", "SLOPE A/1/P A/5/P 1 2 1" + std::string(176, ' ') + "\n",
         "line 1 of file test.restraints is longer than 198 characters\n"},
    };
    // The structure has one chain of 22 nucleotides, so residue 23 is not found, although the
    // dummy takes up index 22.
    build(HAIRPIN);
    for (const auto& c : cases) {
        const std::string file = write("test.restraints", c.text);
        // The call ends a child process, so restraints added from valid first lines do not pile up
        // here. The expected text is compared with the end of the output, since progress messages
        // come before it.
        EXPECT_EXIT(s.initDistanceRestraints(file.c_str()), ExitedWithCode(1), endingWith(c.message)) << c.name;
    }
    EXPECT_EXIT(s.initDistanceRestraints("missing.restraints"), ExitedWithCode(1),
                endingWith("reading distance restraints...\n Error in opening restraints file missing.restraints\n"));
    // A folder used to read as an empty file.
    ASSERT_EQ(mkdir("folder", 0755), 0);
    EXPECT_EXIT(s.initDistanceRestraints("folder"), ExitedWithCode(1),
                endingWith(" Error in opening restraints file folder\n"));
    // The bracket reader has its own way of opening files, so a folder is tried on it as well.
    EXPECT_EXIT(s.initSecondStrcRestraints("folder"), ExitedWithCode(1),
                endingWith("error opening file folder in RNASecondStrc::RNASecondStrc(const char*)\n"));
}

// Checks the step from a position within a chain to an index over the whole structure, on a pair
// that joins two chains.
TEST_F(RestraintFilesTest, BracketPairsBecomeWeightedMirroredPairRestraints)
{
    // The space separates the chains. Chain A takes indices 0 to 11 with its dummy at 12, and
    // chain B takes 13 to 24.
    build("GGGAGCUUCGAC GUCGAAGCUCCC");
    testing::internal::CaptureStderr();
    // The second nucleotide of A pairs with the eleventh of B: 10 counted from 0 in its chain, so
    // index 13 + 10 = 23. The outer pair joins 0 and 24.
    readRestraints("", "((.......... ..........))\n");
    const std::string log = testing::internal::GetCapturedStderr();
    // Chain B starts at 13, after chain A's 12 nucleotides and its dummy.
    const struct {
        int nucleotide, partner;
    } cases[] = {{1, 23}, {23, 1}, {0, 24}, {24, 0}};
    for (const auto& c : cases) {
        const SecStrcRestraint& r = pairRestraint(c.nucleotide, 0);
        EXPECT_EQ(r.nuclIndex_1, c.nucleotide);
        EXPECT_EQ(r.nuclIndex_2, c.partner);
        EXPECT_EQ(r.firstNucleotide, &s.nucleotide(c.nucleotide));
        EXPECT_EQ(r.secondNucleotide, &s.nucleotide(c.partner));
        // With the weight for secondary structure at 1.0, as the log shows, a pair weighs 0.2.
        EXPECT_DOUBLE_EQ(r.weight, 0.2);
    }
    EXPECT_EQ(restraintObjects(), 4);
    EXPECT_TRUE(contains(log, "begin: void RNAStructureWithRestraints::initSecondStrcRestraints(const char* path)\n"
                               "RNAStructureWithRestraints::secondStrcWeight = 1.000000\n"));
    // The log gives the partner first as 10 within chain 1 and then as index 23, both counted from
    // 0.
    EXPECT_TRUE(contains(log, "nucl1: 1, chain1: 0, <--->  nucl2: 10, chain2: 1\n"
                               "secondary structure restraint added:\n"
                               "chainIndex_1: 0, nuclIndex_1: 1, chainIndex_2: 1, nuclIndex_2: 23\n"));
    const std::string end = " end: void RNAStructureWithRestraints::initSecondStrcRestraints(const char* path)\n";
    // The closing message must be the very last output, so nothing may be logged after it.
    EXPECT_EQ(log.substr(log.size() - end.size()), end);
}

// The brackets pair 2-13, 3-12 and 4-11. Just 3-12 has a neighbouring pair on both sides, so its
// two nucleotides get the flag and the value 1.5, and the rest, the end pairs included, stay at 0
// and 1.0.
TEST_F(RestraintFilesTest, OnlyPairsStackedOnBothSidesStiffenTheirNucleotides)
{
    build(HAIRPIN);
    readRestraints("", "..(((......)))........\n");
    // The loop includes the unpaired nucleotides and the dummy, which must keep the plain values.
    for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i) {
        const bool middlePair = i == 3 || i == 12;
        EXPECT_EQ(s.nucleotide(i).get_stiffnessFlag(), middlePair ? 1 : 0) << "nucleotide " << i;
        EXPECT_EQ(s.nucleotide(i).get_stiffnessValue(), middlePair ? 1.5 : 1.0) << "nucleotide " << i;
    }
}

// A bracket file may be well formed and still not fit the structure. The first case has a second
// chain where the structure has one; the second closes its pair at position 24 of a chain of 22.
TEST_F(RestraintFilesTest, BracketsBeyondTheStructureEndTheProgram)
{
    const struct {
        const char* name;
        const char* text;
        std::string message;
    } cases[] = {
        {"more chains than the structure", "(((... ..)))\n",
         "chainIndex_1: 0, chainIndex_2: 1\nnumber of chains specified in secondary strc. restraints file: test.ss "
         "is greater than actual number of chains which is: 1\n"},
        {"position beyond the chain's end", "(......................)\n",
         "requested secondary strc. restrain, specified in file: test.ss, chain: 1, nucleotide 24, exceeds actual "
         "chain length: 22\n"},
    };
    build(HAIRPIN);
    for (const auto& c : cases) {
        const std::string file = write("test.ss", c.text);
        // As with the distance files, the exit happens in a child process, and the same structure
        // is used for both cases.
        EXPECT_EXIT(s.initSecondStrcRestraints(file.c_str()), ExitedWithCode(1), endingWith(c.message)) << c.name;
    }
}

}  // namespace
