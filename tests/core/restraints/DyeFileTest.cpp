/*
 * Reads small dye files into a structure of known length and checks which nucleotides get a dye,
 * where its marker sits, what is logged and how faulty input ends the program. A file names
 * nucleotides by positions counted from 1, while the helix table and the structure's indices count
 * from 0, so position 51 is index 50 throughout. A named nucleotide leads through the table to
 * four helix ends, and the base nitrogens of those four give the axis from which the marker is
 * placed. The faulty cases run in a child process, so one built structure serves a whole list of
 * them.
 */
#include "RestraintStructureTest.h"

#include "core/structure/RunReadyStructure.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <sys/stat.h>

namespace {

using ::testing::ExitedWithCode;

// 60 nucleotides: positions 1 to 60 of the dye file, the dummy at 61.
std::string sixtyNucleotides()
{
    std::string chain;
    // Fifteen rounds of four letters give 60 nucleotides, enough to hold index 57, the highest
    // helix end that positions 51 and 55 need.
    for (int i = 0; i < 15; ++i)
        chain += "GCAU";
    return chain;
}

using DyeFileTest = RestraintStructureTest;

// The rows sit on both borders of each range and just outside them. For example 41 is in no helix,
// 42 to 62 share one set of ends, and 63 already has the next. A shift of one in a border
// therefore fails a row.
TEST(DyeTest, HelixEndsComeFromTheTableOfRunningNumbers)
{
    const std::array<int, 4> none = {-1, -1, -1, -1};
    const struct {
        int runningNumber;
        std::array<int, 4> ends;
    } cases[] = {
        {41, none},
        {42, {34, 29, 57, 52}},
        {50, {34, 29, 57, 52}},
        {62, {34, 29, 57, 52}},
        {63, {98, 93, 77, 72}},
        {78, {98, 93, 77, 72}},
        {79, none},
        {85, none},
        {86, {77, 72, 98, 93}},
        {96, {77, 72, 98, 93}},
        {97, none},
        {98, none},
        {99, {132, 127, 127, 122}},
        {115, {132, 127, 127, 122}},
        {116, none},
        {123, none},
        {124, {122, 127, 127, 132}},
        {130, {122, 127, 127, 132}},
        {131, none},
        {139, none},
        {140, {140, 145, 1, 6}},
        {151, {140, 145, 1, 6}},
        {152, none},
    };
    for (const auto& c : cases) {
        // The array starts at -1, the value of the rows without a helix, so a miss must not leave
        // helix numbers in it.
        int ends[4] = {-1, -1, -1, -1};
        const bool found = Dye::helixEndsFor(c.runningNumber, ends);
        // The return value and the array are checked apart: a lookup could report a miss and still
        // have written ends.
        EXPECT_EQ(found, c.ends != none) << c.runningNumber;
        EXPECT_EQ((std::array<int, 4>{ends[0], ends[1], ends[2], ends[3]}), c.ends) << c.runningNumber;
    }
}

// The marker sits 6 A from the helix axis through the middles of the base
// nitrogens of the two pairs of helix ends.
double distanceFromHelixAxis(const RNAStructure& s, const Nucleotide& n)
{
    // The first two entries are the pair at one end of the helix, the last two the pair at the
    // other. The order matters, because each midpoint has to lie between two nucleotides of the
    // same pair.
    const int* e = n.dye->dyeNucleotides;
    const Point3D start = (s.nucleotide(e[0]).atomN.coord + s.nucleotide(e[1]).atomN.coord) * 0.5;
    const Point3D end = (s.nucleotide(e[2]).atomN.coord + s.nucleotide(e[3]).atomN.coord) * 0.5;
    const Point3D axis = unit(end - start);
    const Point3D d = n.dye->dyePosition - start;
    // Taking away the part of d that runs along the unit axis leaves the perpendicular part, whose
    // length is the distance from the axis. With an axis along z and d = (6, 0, 4), the result is
    // 6.
    return (d - axis * d.dot(axis)).length();
}

// The file names nucleotides four times, 51 three times and 55 once, yet two dyes must result. The
// second line pairs 51 with itself, which is accepted and logged like any other.
TEST_F(DyeFileTest, DyesGoOnceOnEachNamedNucleotideAndChangeNoEnergy)
{
    build(sixtyNucleotides());
    readRestraints("");
    // The energy is kept before the dyes are read, as the reference for the exact comparison after
    // a full recomputation.
    const double energy = s.energy;
    testing::internal::CaptureStderr();
    s.initDyeRestraints(write("test.dye", "51 55 20.0 30.0\n51\t51\t1\t2\n").c_str());
    const std::string log = testing::internal::GetCapturedStderr();

    // The loop takes in the dummy too, so a dye on a wrong index shows up wherever it lands.
    // Indices 50 and 54 are positions 51 and 55.
    for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i)
        EXPECT_EQ(s.nucleotide(i).dye != nullptr, i == 50 || i == 54) << "nucleotide " << i;
    for (const int i : {50, 54}) {
        const Dye& dye = *s.nucleotide(i).dye;
        // Indices 50 and 54 both fall in the range 42 to 62 of the table, so both dyes share the
        // same four ends.
        EXPECT_EQ((std::array<int, 4>{dye.dyeNucleotides[0], dye.dyeNucleotides[1], dye.dyeNucleotides[2],
                                      dye.dyeNucleotides[3]}),
                  (std::array<int, 4>{34, 29, 57, 52}));
        EXPECT_NEAR(distanceFromHelixAxis(s, s.nucleotide(i)), 6.0, 1e-9);
    }
    // Dye lines are logged as restraints but add no restraint objects to the nucleotides, which is
    // why the energy can stay the same.
    EXPECT_EQ(restraintObjects(), 0);
    recomputeEnergy(s);
    EXPECT_EQ(s.energy, energy);
    EXPECT_EQ(s.restraintsEnergy, 0.0);
    EXPECT_EQ(log, "reading dye restraints...\n"
                   "added dye restraint   1 between nucl 51 and nucl 55, unrestricted dist. range: 20.000 30.000\n"
                   "added dye restraint   2 between nucl 51 and nucl 51, unrestricted dist. range:  1.000  2.000\n"
                   "DONE\n\n");
}

// Each text fails in one way, and the line number in the message shows where reading stopped.
// Where a valid line comes first, the number 2 proves that this line was accepted.
TEST_F(DyeFileTest, FaultyDyeFilesEndTheProgram)
{
    const struct {
        const char* name;
        const char* text;
        std::string message;
    } cases[] = {
        {"three fields", "51 55 20.0\n", "error parsing 1 line in DyeRestraints file test.dye\n"},
        {"empty line", "51 55 20.0 30.0\n\n", "error parsing 2 line in DyeRestraints file test.dye\n"},
        {"five fields", "51 55 20.0 30.0 1\n", "error parsing 1 line in DyeRestraints file test.dye\n"},
        {"nan distance", "51 55 nan 30.0\n", "error parsing 1 line in DyeRestraints file test.dye\n"},
        {"fractional position", "51.5 55 20.0 30.0\n", "error parsing 1 line in DyeRestraints file test.dye\n"},
        {"trailing text", "51 55 20.0 30.0x\n", "error parsing 1 line in DyeRestraints file test.dye\n"},
        {"min above max", "51 55 20.0 30.0\n51 55 30.5 30.0\n",
         "dye restrs. error: min unrestricted value (left val) has to be lower or equal than max urestricted value "
         "(right val)\nnow is: min = 30.500 max = 30.000, file: test.dye, line 2\n"},
        {"position 0", "0 55 1 2\n",
         "error in line 1 of DyeRestraints file test.dye: nucleotide 0 is outside the structure, positions run from "
         "1 to 61\n"},
        {"position beyond the array", "51 62 1 2\n",
         "error in line 1 of DyeRestraints file test.dye: nucleotide 62 is outside the structure, positions run from "
         "1 to 61\n"},
        {"the dummy", "51 61 1 2\n",
         "error in line 1 of DyeRestraints file test.dye: nucleotide 61 is the dummy that closes a chain, it cannot "
         "carry a dye\n"},
        {"no helix in the table", "51 55 1 2\n10 55 1 2\n",
         "error in line 2 of DyeRestraints file test.dye: nucleotide 10 (running number 9) lies in no helix of the "
         "dye table\n"},
    };
    // With 60 nucleotides the dummy is position 61: 62 lies outside the structure, while 61 is
    // inside it and is refused for a reason of its own.
    build(sixtyNucleotides());
    for (const auto& c : cases) {
        const std::string file = write("test.dye", c.text);
        // EXPECT_EXIT runs the call in a child process, so the exit and any dyes set before it
        // leave this structure as it was for the next case.
        EXPECT_EXIT(s.initDyeRestraints(file.c_str()), ExitedWithCode(1), endingWith(c.message)) << c.name;
    }
    EXPECT_EXIT(s.initDyeRestraints("missing.dye"), ExitedWithCode(1),
                endingWith("reading dye restraints...\n Error in opening restraints file missing.dye\n"));
    // A folder used to read as an empty file.
    ASSERT_EQ(mkdir("folder", 0755), 0);
    EXPECT_EXIT(s.initDyeRestraints("folder"), ExitedWithCode(1),
                endingWith(" Error in opening restraints file folder\n"));
}

// Nucleotide 44 exists and has a helix in the table, but the structure is too short to hold that
// helix's ends.
TEST_F(DyeFileTest, HelixEndsOutsideTheStructureEndTheProgram)
{
    // 45 nucleotides and the dummy make 46. Position 44 is index 43, whose ends are 34, 29, 57 and
    // 52; 34 and 29 exist, and 57, reported as position 58, is the first that does not.
    build(sixtyNucleotides().substr(0, 45));
    const std::string file = write("test.dye", "44 45 1 2\n");
    EXPECT_EXIT(s.initDyeRestraints(file.c_str()), ExitedWithCode(1),
                endingWith("error in line 1 of DyeRestraints file test.dye: the helix of nucleotide 44 ends at "
                         "nucleotide 58, outside the structure of 46 nucleotides\n"));
}

// Calling addDye directly bypasses the file reader and its checks, so the nucleotide itself has to
// refuse. Its message counts from 0, unlike those of the reader.
TEST_F(DyeFileTest, AddingADyeToANucleotideOutsideTheTableIsRefused)
{
    build(sixtyNucleotides());
    EXPECT_EXIT(s.nucleotide(20).addDye(), ExitedWithCode(1),
                endingWith("no helix of the dye table holds nucleotide 20 (running number counted from 0), a dye "
                         "cannot be placed on it\n"));
}

}  // namespace
