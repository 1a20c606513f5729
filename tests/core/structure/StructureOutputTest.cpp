/*
 * Checks the files a structure writes and the state that writing changes. Output names are turned
 * into a basename first, from which the trajectory, bonds and PDB names follow; the tests then
 * compare whole files or chosen lines with literal text. Coordinates in the files come from
 * coordSaved and energies from bestEnergy, so the tests set these directly instead of running a
 * simulation. Frame numbers matter too: they name the PDB files, and writing a trajectory frame
 * advances them and starts a new interval for the best energy.
 */
#include "structure/RNAStructure.h"
#include "support/TestSupport.h"
#include "LiteralPattern.h"
#include "SequenceStructureTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class StructureOutputTest : public SequenceStructureTest {};

// Best positions that print exactly: entry i of the atom table at
// (i + 0.125, 1.5 * (i mod 5), -2.5).
void placeSavedAtoms(RNAStructure& s)
{
    // The x value differs for every atom and y repeats with each nucleotide's five atoms, so atoms
    // written in the wrong order show up in the expected text. The current coord is left alone.
    for (std::size_t i = 0; i < s.atoms.size(); ++i)
        s.atoms[i]->coordSaved = Point3D(i + 0.125, 1.5 * (i % 5), -2.5);
}

// A bare name writes into the working directory; a name with a folder writes
// into that folder (it used to drop the folder, so that two runs given a/x
// and b/x wrote into one ./x.trafl).
TEST_F(StructureOutputTest, OutputFilesGoWhereTheNameSays)
{
    // The folders have to exist beforehand: a name in a missing folder ends the program, as the
    // next test shows.
    ASSERT_EQ(mkdir("seq", 0755), 0);
    ASSERT_EQ(mkdir("runs", 0755), 0);
    // A replica index counts from 0 but its suffix counts from 1 with two digits, so 2 gives
    // "_03". A name without a folder gets "./" in front, and an extension such as ".seq" is kept.
    const struct {
        const char* name;
        int replicaIndex;  // -1: the plain form
        const char* basename;
    } cases[] = {{"seq/abc.seq", -1, "seq/abc.seq"}, {"x", 0, "./x_01"}, {"runs/x", 2, "runs/x_03"}};
    for (const auto& c : cases) {
        const auto s = build("GAC");
        if (c.replicaIndex < 0)
            s->initializeOutput(c.name);
        else
            s->initializeOutput(c.name, c.replicaIndex);
        EXPECT_STREQ(s->outputBasename, c.basename);
        EXPECT_TRUE(fileExists(std::string(c.basename) + ".trafl")) << c.basename;
        EXPECT_TRUE(fileExists(std::string(c.basename) + ".bonds")) << c.basename;
    }
}

TEST_F(StructureOutputTest, OutputNamesThatCannotBeUsedStopTheRun)
{
    const auto s = build("GAC");
    // Directories occupy one name of each kind. With "blocked" the trajectory cannot be created;
    // with "blocked2" the trajectory can be, and the bonds file is the one that fails.
    ASSERT_EQ(mkdir("blocked.trafl", 0700), 0);
    ASSERT_EQ(mkdir("blocked2.bonds", 0700), 0);
    const std::string longest(197, 'n');  // "./" and 197 characters fill the buffer
    // The two long names miss the limit by one character: 198 plus "./" makes 200, and 195 plus
    // "./" and "_01" makes 200 as well. "runs/" is not empty as given but leaves no file name
    // after its folder, hence the different message.
    const struct {
        std::string name;
        int replicaIndex;
        const char* message;
    } cases[] = {
        {"", -1, "RNAStructure::initializeOutput(char*): output basename has length zero, its an empty string\n"},
        {"runs/", -1,
         "output after processing in RNAStructure::initializeOutput(char*) has length zero, its an empty string\n"},
        {"runs/", 1,
         "output after processing in RNAStructure::initializeOutput(char*) has length zero, its an empty string\n"},
        {longest + "n", -1, "is too long, it may have at most 199 characters\n"},
        {longest.substr(2), 0, "is too long, it may have at most 199 characters\n"},
        {"blocked", -1, "cannot create file ./blocked.trafl: Is a directory\n"},
        {"blocked2", -1, "cannot put file ./blocked2.bonds in place: Is a directory\n"},
        {"nowhere/x", -1, "cannot create file nowhere/x.trafl: No such file or directory\n"},
    };
    // Each call runs in a child process that exits, so the same structure serves all cases. The
    // messages hold parentheses and a star, which a regular expression would take as operators, so
    // they pass through literalPattern.
    for (const auto& c : cases) {
        if (c.replicaIndex < 0)
            EXPECT_EXIT(s->initializeOutput(c.name.c_str()), ::testing::ExitedWithCode(1),
                        literalPattern(c.message))
                << "'" << c.name << "'";
        else
            EXPECT_EXIT(s->initializeOutput(c.name.c_str(), c.replicaIndex), ::testing::ExitedWithCode(1),
                        literalPattern(c.message))
                << "'" << c.name << "'";
    }

    // Both names now fill the limit exactly: 2 + 197 characters, then 2 + 194 + 3 with the suffix
    // "_99" of index 98.
    s->initializeOutput(longest.c_str());
    EXPECT_EQ(std::string(s->outputBasename), "./" + longest);
    s->initializeOutput(longest.substr(3).c_str(), 98);
    EXPECT_EQ(std::string(s->outputBasename), "./" + longest.substr(3) + "_99");
}

TEST_F(StructureOutputTest, PdbFileHoldsTheBestPositionsOfEveryNucleotide)
{
    const auto s = build("GAC");
    s->setOutputBasename("./r");
    placeSavedAtoms(*s);
    // The current energy differs from the best one, so that the REMARK line shows which of them
    // was written.
    s->energy = 7.0;
    s->bestEnergy = -3.25;  // the best energy since the last frame is reported
    s->frameNumber = 7;
    s->writeOutputToPDB();

    // Atom serials count from 1, so atom n has x = n - 1 + 0.125. Purines are written with N9 and
    // C6, pyrimidines with N1 and C4. Each nucleotide has three CONECT lines: C4' to its P, its
    // base N and the next P, then one line each for the two other base atoms. The last C4' has no
    // next P to name.
    EXPECT_EQ(readFile("r-000007.pdb"),
              "REMARK    E = -3.250000\n"
              "ATOM      1  P     G A   1       0.125   0.000  -2.500  1.00  0.00\n"
              "ATOM      2  C4'   G A   1       1.125   1.500  -2.500  1.00  0.00\n"
              "ATOM      3  N9    G A   1       2.125   3.000  -2.500  1.00  0.00\n"
              "ATOM      4  C2    G A   1       3.125   4.500  -2.500  1.00  0.00\n"
              "ATOM      5  C6    G A   1       4.125   6.000  -2.500  1.00  0.00\n"
              "ATOM      6  P     A A   2       5.125   0.000  -2.500  1.00  0.00\n"
              "ATOM      7  C4'   A A   2       6.125   1.500  -2.500  1.00  0.00\n"
              "ATOM      8  N9    A A   2       7.125   3.000  -2.500  1.00  0.00\n"
              "ATOM      9  C2    A A   2       8.125   4.500  -2.500  1.00  0.00\n"
              "ATOM     10  C6    A A   2       9.125   6.000  -2.500  1.00  0.00\n"
              "ATOM     11  P     C A   3      10.125   0.000  -2.500  1.00  0.00\n"
              "ATOM     12  C4'   C A   3      11.125   1.500  -2.500  1.00  0.00\n"
              "ATOM     13  N1    C A   3      12.125   3.000  -2.500  1.00  0.00\n"
              "ATOM     14  C2    C A   3      13.125   4.500  -2.500  1.00  0.00\n"
              "ATOM     15  C4    C A   3      14.125   6.000  -2.500  1.00  0.00\n"
              "TER   \n"
              "CONECT    2    1    3    6\n"
              "CONECT    4    3    5\n"
              "CONECT    5    4    3\n"
              "CONECT    7    6    8   11\n"
              "CONECT    9    8   10\n"
              "CONECT   10    9    8\n"
              "CONECT   12   11   13\n"
              "CONECT   14   13   15\n"
              "CONECT   15   14   13\n"
              "END   \n");
}

TEST_F(StructureOutputTest, EveryChainEndsWithTerAndConnectionsFollowTheLast)
{
    const auto s = build("GAC CUUA");
    s->setOutputBasename("./two");
    s->writeOutputToPDB();
    const std::vector<std::string> lines = linesOf(readFile("two-000001.pdb"));

    // REMARK, 15 atoms, TER, 20 atoms, TER, 21 connections, END.
    ASSERT_EQ(lines.size(), 1u + 15 + 1 + 20 + 1 + 21 + 1);
    // Index 16 follows the REMARK line and the 15 atoms of the first chain.
    EXPECT_EQ(lines[16], "TER   ");
    // TER takes no serial number, so the second chain goes on with atom 16, while its letter
    // changes to B and its residue numbers start again at 1.
    EXPECT_EQ(lines[17].substr(0, 27), "ATOM     16  P     C B   1 ");
    EXPECT_EQ(lines[37], "TER   ");
    EXPECT_EQ(lines[38], "CONECT    2    1    3    6");
    EXPECT_EQ(lines[44], "CONECT   12   11   13");  // the last of chain A has no next P
    EXPECT_EQ(lines[47], "CONECT   17   16   18   21");
    EXPECT_EQ(lines[56], "CONECT   32   31   33");
    EXPECT_EQ(lines.back(), "END   ");
}

TEST_F(StructureOutputTest, BondsFileListsFramePositionsChainByChain)
{
    const auto s = build("GAC CUU");
    s->initializeOutput("b");
    // Atom positions count from 0 here, not from 1 as in the PDB file. A nucleotide starting at p
    // gives the bonds p to p + 4 in a row, then p + 4 to p + 2, which closes the base triangle,
    // then C4' at p + 1 to the next P at p + 5. The last nucleotide of a chain lacks that sixth
    // bond: 11 14 is followed by 15 16, since the dummy between the chains takes no position.
    EXPECT_EQ(readFile("b.bonds"),
              "0 1\n1 2\n2 3\n3 4\n4 2\n1 5\n"
              "5 6\n6 7\n7 8\n8 9\n9 7\n6 10\n"
              "10 11\n11 12\n12 13\n13 14\n14 12\n"
              "15 16\n16 17\n17 18\n18 19\n19 17\n16 20\n"
              "20 21\n21 22\n22 23\n23 24\n24 22\n21 25\n"
              "25 26\n26 27\n27 28\n28 29\n29 27\n");
}

TEST_F(StructureOutputTest, TrajectoryFramesReportTheBestEnergyOfTheirInterval)
{
    const auto s = build("GAC");
    // This creates t.trafl and has to come before the first frame, which is added to that file.
    s->initializeOutput("t");
    placeSavedAtoms(*s);
    s->energy = s->bestEnergy = -12.5;
    s->temperature = 1.25;
    s->writeRNAStructure();
    // Writing a frame also closes its interval: the number moves on, and the best energy goes back
    // to the largest double so that any later energy can replace it.
    EXPECT_EQ(s->frameNumber, 2);
    EXPECT_EQ(s->bestEnergy, std::numeric_limits<double>::max());

    // A lower best energy since the frame is reported; the second energy
    // leaves out the restraint energy saved with the best structure.
    s->replicaNumber = 3;
    s->bestEnergy = -20.0;
    s->writeTrajectoryFrame(-1.5);
    EXPECT_EQ(s->frameNumber, 3);

    // All atoms of a frame share one line, in the order of the atom table and with three decimals.
    const std::string coordinates =
        " 0.125 0.000 -2.500 1.125 1.500 -2.500 2.125 3.000 -2.500 3.125 4.500 -2.500 4.125 6.000 -2.500"
        " 5.125 0.000 -2.500 6.125 1.500 -2.500 7.125 3.000 -2.500 8.125 4.500 -2.500 9.125 6.000 -2.500"
        " 10.125 0.000 -2.500 11.125 1.500 -2.500 12.125 3.000 -2.500 13.125 4.500 -2.500 14.125 6.000 -2.500\n";
    // A header holds the frame number, replica number, best energy, best energy without
    // restraints, and temperature. In the second frame -20 - (-1.5) gives -18.5; in the first no
    // restraint energy was in play, so both energies agree. The coordinates repeat because the
    // saved positions were not changed between the frames.
    EXPECT_EQ(readFile("t.trafl"), "1 1 -12.500000 -12.500000 1.250000\n" + coordinates +
                                       "2 3 -20.000000 -18.500000 1.250000\n" + coordinates);
}

TEST_F(StructureOutputTest, SavingTheBestStructureKeepsTheCurrentPositions)
{
    const auto s = build("GAC");
    s->energy = -4.0;
    // Moving one atom by hand makes its position recognisable, so the saved copy must have been
    // taken from coord after this change.
    s->nucleotide(1).atomC2.coord = Point3D(1.0, 2.0, 3.0);
    s->saveBestStructure();
    EXPECT_EQ(s->bestEnergy, -4.0);
    for (const Atom* atom : s->atoms) {
        EXPECT_EQ(atom->coordSaved.x, atom->coord.x);
        EXPECT_EQ(atom->coordSaved.z, atom->coord.z);
    }
    EXPECT_EQ(s->nucleotide(1).atomC2.coordSaved.y, 2.0);
}

}  // namespace
