/*
 * Runs the trajectory converter as a separate process and checks its exit status, its messages and
 * the files it leaves behind. The tests start from a short simulation whose trajectory stays in
 * the working directory, while the simulator's own PDB files move to sim/ and serve as the
 * expected result. Paths are relative to the current directory, so a work directory must exist
 * before the simulation, and the simulation before the conversion. The fixture prepares this for
 * its tests; the table of failure cases repeats it for each case, because some cases damage their
 * inputs.
 */
#include "nucleotide/Nucleotide_Base3Atoms_AA.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string USAGE =
    "usage: Marlune_trafl2pdbs file_template.pdb file.trafl [AA] range(int|int:int) [range(int|int:int)] ...\n"
    "examp: Marlune_trafl2pdbs file_template.pdb file.trafl :22 56 103:153 1022:\n"
    "gives you: frames from the beginig to 22, frame 56, frames from 103 to 153, frames from 1022 to the end\n";

const std::string NO_DATA =
    "directory 'data' is not detected\n"
    "please supply a copy of the 'data' directory in your working Marlune directory, or make a symbolic link "
    "(recommended) named 'data' pointing to the 'data' directory\n\n"
    "the 'data' directory contains: energy function terms, etc.\n\n";

// Two chains, so that TER records and serial numbers cross a chain break.
const char* const SEQUENCE = "GGGCGCA CUUCGGAU";
constexpr int FRAMES = 6;  // the initial frame and one every 10 of 50 iterations
// Five coarse-grained atoms for each of the 7 + 8 = 15 nucleotides of SEQUENCE, 75 in all; the
// blank between the chains counts for nothing. The failure messages below spell out 75, 74 and 76,
// so a change of SEQUENCE has to reach them too.
constexpr int COARSE_ATOMS = 5 * 15;

std::string frameName(int frame, const char* suffix)
{
    char name[64];
    std::snprintf(name, sizeof(name), "run-%06d%s", frame, suffix);
    return name;
}

// Right-aligns the serial in the five columns that a PDB record gives it: 101 becomes two blanks
// and 101.
std::string serialOf(int serial)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%5d", serial);
    return text;
}

// A short annealing run in the working directory writes run.trafl and a PDB
// file of every frame; those go to sim/, and the first of them, the initial
// structure, serves as the converter's template run-000001.pdb.
void simulate(const ScopedWorkDir& dir)
{
    dir.write("run.seq", std::string(SEQUENCE) + "\n");
    dir.write("run.config", "NUMBER_OF_ITERATIONS 50\nTRA_WRITE_IN_EVERY_N_ITERATIONS 10\n");
    const ProgramResult run =
        runProgram(MARLUNE_BINARY, {"-s", "run.seq", "-o", "run", "-c", "run.config", "-R", "5", "-l"});
    // ASSERT leaves only this function. After such a failure in SetUp googletest skips the test
    // body, but a direct caller goes on.
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ASSERT_EQ(mkdir("sim", 0700), 0);
    for (const std::string& name : listDirectory(".")) {
        // Only names with the dash move, so run.seq, run.config and run.trafl stay here for the
        // converter.
        if (name.rfind("run-", 0) == 0) {
            ASSERT_EQ(std::rename(name.c_str(), ("sim/" + name).c_str()), 0);
        }
    }
    for (int w = 1; w <= FRAMES; ++w)
        ASSERT_TRUE(fileExists("sim/" + frameName(w, ".pdb"))) << w;
    dir.write("run-000001.pdb", readFile("sim/run-000001.pdb"));
}

ProgramResult convert(const std::vector<std::string>& args) { return runProgram(MARLUNE_CONVERTER_BINARY, args); }

// For the setups of the failure cases, which are handed no ScopedWorkDir. Mode "a" adds a further
// frame to run.trafl, while the default replaces the file.
void writeText(const std::string& path, const std::string& text, const char* mode = "w")
{
    std::FILE* file = std::fopen(path.c_str(), mode);
    ASSERT_NE(file, nullptr) << path;
    std::fputs(text.c_str(), file);
    std::fclose(file);
}

// Replaces the data link with a directory of links to the test tables, where
// change may remove or rewrite files.
void useOwnDataDirectory(const std::function<void()>& change)
{
    ASSERT_EQ(unlink("data"), 0);
    ASSERT_EQ(mkdir("data", 0700), 0);
    // One link for each table lets change remove an entry without touching the shared test data.
    // Rewriting needs an unlink first, since fopen follows a link and would truncate the table
    // behind it.
    for (const std::string& name : listDirectory(MARLUNE_TEST_DATA_DIR))
        ASSERT_EQ(symlink((std::string(MARLUNE_TEST_DATA_DIR) + "/" + name).c_str(), ("data/" + name).c_str()), 0);
    change();
}

class ConverterProgramTest : public ::testing::Test {
protected:
    // dir is constructed before SetUp runs, so the simulation already works inside it. googletest
    // makes a new fixture object for each test, so each has its own run.
    void SetUp() override { simulate(dir); }

    ScopedWorkDir dir;
};

// The atom names of an all-atom residue and how many there must be.
struct ResidueAtoms {
    std::vector<const char*> baseNames;
    // Twelve backbone atoms plus the base: 12 + 10 for A, 12 + 8 for C and U, 12 + 11 for G. As a
    // number of its own it shows when a name is lost from the arrays or added to them.
    std::size_t count;
};

const std::map<char, ResidueAtoms>& residueAtoms()
{
    static const std::map<char, ResidueAtoms> table = {
        {'A', {{std::begin(v_A_atoms), std::end(v_A_atoms)}, 22}},
        {'C', {{std::begin(v_C_atoms), std::end(v_C_atoms)}, 20}},
        {'G', {{std::begin(v_G_atoms), std::end(v_G_atoms)}, 23}},
        {'U', {{std::begin(v_U_atoms), std::end(v_U_atoms)}, 20}},
    };
    return table;
}

// An all-atom file: per residue twelve backbone atoms then the base's atoms
// in their name order, each chain closed by TER, the file by END, serials
// running on from firstSerial; nothing else.
void expectAllAtomFile(const std::string& path, int firstSerial, int chains)
{
    SCOPED_TRACE(path);
    const std::vector<std::string> lines = linesOf(readFile(path));
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "END   ");
    EXPECT_EQ(lines[lines.size() - 2], "TER   ");
    int serial = firstSerial;
    int ters = 0;
    std::size_t i = 0;
    while (i + 1 < lines.size()) {
        // TER uses up no serial. In SEQUENCE the first chain has 4 G, 2 C and 1 A, that is 92 + 40
        // + 22 = 154 atoms, so from serial 1 the second chain starts at 155.
        if (lines[i] == "TER   ") {
            ++ters;
            ++i;
            continue;
        }
        ASSERT_EQ(lines[i].substr(0, 6), "ATOM  ") << lines[i];
        const std::string residue = lines[i].substr(17, 10);  // name, chain, number
        // The residue name is right-aligned in three columns, so its one letter is the third
        // character.
        const auto found = residueAtoms().find(residue[2]);
        ASSERT_NE(found, residueAtoms().end()) << lines[i];
        std::vector<const char*> names(std::begin(v_backbone_atoms), std::end(v_backbone_atoms));
        names.insert(names.end(), found->second.baseNames.begin(), found->second.baseNames.end());
        EXPECT_EQ(names.size(), found->second.count);
        for (const char* name : names) {
            // A file that ends within a residue fails here instead of being read past its end; the
            // + 1 also keeps the closing END from being taken as an atom.
            ASSERT_LT(i + 1, lines.size());
            const std::string& line = lines[i++];
            EXPECT_EQ(line.substr(0, 11), "ATOM  " + serialOf(serial++)) << line;
            EXPECT_EQ(line.substr(12, 4), name) << line;
            EXPECT_EQ(line.substr(17, 10), residue) << line;
            EXPECT_EQ(line.size(), 66u) << line;
        }
    }
    EXPECT_EQ(ters, chains);
}

TEST_F(ConverterProgramTest, SelectedFramesBecomeTheSimulatorsPdbFilesAndAllAtomModels)
{
    // Frame 1 is converted to run-000001.pdb, and the converter refuses to write over its
    // template, so the template gets another name.
    dir.write("template.pdb", readFile("run-000001.pdb"));
    const std::vector<std::string> before = listDirectory(".");
    const ProgramResult result = convert({"template.pdb", "run.trafl", "1", "3:5", "AA"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, ::testing::StartsWith("class RNAStructure: Marlune3 flag is set\n"));
    EXPECT_THAT(result.err, ::testing::HasSubstr("6 frame(s) were read\nconverting frame: 1\nconverting range: 3 5\n"
                                                 "all atom reconstruction flag is set\n"
                                                 "all atom reconstruction is ordered, reading backbone "
                                                 "conformations:\n"));
    // One dot for each frame and one line for each selection: 1 gives a single dot, 3:5 gives
    // three.
    EXPECT_THAT(result.err, ::testing::EndsWith("Full atom reconstruction:\n.\n...\nDONE\n"));

    std::vector<std::string> written;
    for (int w : {1, 3, 4, 5})
        for (const char* suffix : {".pdb", ".ss_detected", "_AA.pdb"})
            written.push_back(frameName(w, suffix));
    std::vector<std::string> expected = before;
    expected.insert(expected.end(), written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    // run-000001.pdb was there before and is also written, so it occurs twice. unique drops only
    // equal neighbours, hence the sort first; of the 12 written names 11 are new.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(listDirectory("."), expected);

    for (int w : {1, 3, 4, 5}) {
        EXPECT_EQ(readFile(frameName(w, ".pdb")), readFile("sim/" + frameName(w, ".pdb"))) << w;
        expectAllAtomFile(frameName(w, "_AA.pdb"), 1, 2);
    }
    EXPECT_EQ(readFile("run-000001.ss_detected"), readFile("sim/run-000001.ss_detected"));
}

TEST_F(ConverterProgramTest, NamesAndSerialsFollowTheInputFiles)
{
    // Serials of the template shifted by 100: the all-atom serials start at the first P's.
    std::string shifted;
    // Only the serial columns of the ATOM records change: serial 1 becomes 101, and the rest of
    // the line keeps its place.
    for (const std::string& line : linesOf(readFile("run-000001.pdb")))
        shifted += (line.rfind("ATOM", 0) == 0 ? line.substr(0, 6) + serialOf(std::stoi(line.substr(6, 5)) + 100) +
                                                     line.substr(11)
                                               : line) +
                   "\n";
    dir.write("model.PDB", shifted);
    dir.write("run.b.traj", readFile("run.trafl"));

    const ProgramResult result = convert({"model.PDB", "run.b.traj", "AA", "2"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.err, ::testing::HasSubstr("class RNAStructure: Marlune3 flag is set\n"
                                                 "warning: program expects .pdb or .ent file as a first argument\n"
                                                 "warning: program expects .trafl file as a second argument\n"));
    EXPECT_THAT(result.err, ::testing::EndsWith("Full atom reconstruction:\n.\nDONE\n"));
    // The output name drops just the last ending of run.b.traj and takes nothing from the
    // template's name.
    expectAllAtomFile("run.b-000002_AA.pdb", 101, 2);
    const std::vector<std::string> records = linesOf(readFile("run.b-000002.pdb"));
    ASSERT_GT(records.size(), 2u);
    EXPECT_EQ(records[1].substr(0, 11), "ATOM    101");
    EXPECT_EQ(records.size(), linesOf(readFile("sim/run-000002.pdb")).size());
    EXPECT_FALSE(fileExists("run-000002.pdb"));
}

TEST_F(ConverterProgramTest, AllAtomModelsMoveWithTheirFrame)
{
    // Frame 2 is frame 1 moved by 50 A along x: every rebuilt atom, those of
    // the chains' last nucleotides included, moves with it.
    const std::vector<std::string> trajectory = linesOf(readFile("run.trafl"));
    ASSERT_GE(trajectory.size(), 2u);
    std::istringstream numbers(trajectory[1]);
    std::string moved;
    // Room for three numbers of up to nine characters, each with its blank, and the final null: 3
    // * 10 + 1 = 31. snprintf would cut a longer text without an error.
    char number[32];
    double x = 0.0, y = 0.0, z = 0.0;
    while (numbers >> x >> y >> z) {
        std::snprintf(number, sizeof(number), " %.3lf %.3lf %.3lf", x + 50.0, y, z);
        moved += number;
    }
    // Both frames carry the same header, so the 2 in the second file's name comes from the frame's
    // place in the trajectory.
    dir.write("moved.trafl", trajectory[0] + "\n" + trajectory[1] + "\n" + trajectory[0] + "\n" + moved + "\n");

    const ProgramResult result = convert({"run-000001.pdb", "moved.trafl", "AA", ":"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<std::string> first = linesOf(readFile("moved-000001_AA.pdb"));
    const std::vector<std::string> second = linesOf(readFile("moved-000002_AA.pdb"));
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].rfind("ATOM", 0) != 0)
            continue;
        EXPECT_EQ(first[i].substr(0, 30), second[i].substr(0, 30));
        // A coordinate rounded to three decimals is off by at most 0.0005, so the difference of
        // two may be off by 0.001; 0.0015 leaves a little room.
        EXPECT_NEAR(std::stod(second[i].substr(30, 8)) - std::stod(first[i].substr(30, 8)), 50.0, 0.0015) << second[i];
        EXPECT_NEAR(std::stod(second[i].substr(38, 8)), std::stod(first[i].substr(38, 8)), 0.0015) << second[i];
        EXPECT_NEAR(std::stod(second[i].substr(46, 8)), std::stod(first[i].substr(46, 8)), 0.0015) << second[i];
    }
}

// Converting into a full file system (here a file size limit of 8 kB) ends
// with status 1 and leaves no incomplete file, under its name or another.
TEST_F(ConverterProgramTest, AFullDiskEndsTheProgramAndLeavesNoFile)
{
    const std::vector<std::string> before = listDirectory(".");
    // Ignoring XFSZ survives exec, so a write past the limit fails with an error instead of
    // killing the converter. The word after the script becomes $0, here the converter's path, and
    // the rest become its arguments. pipefail passes on the converter's status, which cat would
    // otherwise hide behind its own 0.
    const ProgramResult result =
        // Only the converter is limited; its messages reach the test through a pipe.
        runProgram("/bin/bash", {"-c", "set -o pipefail; (trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\") 2>&1 | cat >&2",
                                 MARLUNE_CONVERTER_BINARY, "run-000001.pdb", "run.trafl", "AA", "2:3"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.err, ::testing::EndsWith("error writing file run-000002_AA.pdb\n"));
    // The coarse-grained files of frame 2 fit and are complete; the all-atom
    // file does not fit and is not there, nor any part of it.
    std::vector<std::string> expected = before;
    // The 154 + 168 = 322 atoms of the all-atom file take 67 bytes a line, about 21 kB against the
    // limit of 8 kB. The program stops there, so nothing of frame 3 appears either.
    expected.push_back("run-000002.pdb");
    expected.push_back("run-000002.ss_detected");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listDirectory("."), expected);
    EXPECT_EQ(readFile("run-000002.pdb"), readFile("sim/run-000002.pdb"));
}

// The usual template is the run's first PDB file, the very file that frame 1
// converts to: converting frame 1 with it is refused before anything is
// written, and the template stays as it was.
TEST_F(ConverterProgramTest, TheTemplateIsNeverOverwritten)
{
    const std::string templ = readFile("run-000001.pdb");
    const std::vector<std::string> before = listDirectory(".");
    // Each round asks for frame 2 first and for frame 1 at the end: the unchanged listing shows
    // that the whole selection is checked before the first file is written. With the leading ./
    // the template's name differs as text from the output name, so comparing the two strings would
    // miss the match.
    for (const char* frames : {"1", ":", "AA"}) {
        const ProgramResult result = convert({"./run-000001.pdb", "run.trafl", "2", frames, "1"});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.err, ::testing::EndsWith("frame 1 would be written to run-000001.pdb, which is the "
                                                    "template: copy the template to another name and convert with "
                                                    "the copy\n"));
        EXPECT_EQ(listDirectory("."), before);
        EXPECT_EQ(readFile("run-000001.pdb"), templ);
    }
}

TEST_F(ConverterProgramTest, WithoutSelectionsNothingIsWritten)
{
    const std::vector<std::string> before = listDirectory(".");
    const ProgramResult result = convert({"run-000001.pdb", "run.trafl"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(result.err, ::testing::EndsWith("6 frame(s) were read\n"));
    EXPECT_EQ(listDirectory("."), before);
}

TEST(ConverterProgramFailureTest, FailuresEndTheProgramWithTheirMessage)
{
    // A header for frame 7 and 74 atoms, one too few, with three numbers each, 222 in all. The
    // long case cuts off the newline and adds two atoms, which makes 76.
    std::string shortFrame = "7 1 -1.000000 -1.000000 0.500000\n";
    for (int i = 0; i < 3 * (COARSE_ATOMS - 1); ++i)
        shortFrame += " 1.000";
    shortFrame += "\n";
    const std::string templ = "run-000001.pdb";
    struct Case {
        std::string label;
        std::function<void()> setUp;
        std::vector<std::string> args;
        std::string message;  // the end of the standard error
    };
    const std::vector<Case> cases = {
        {"no arguments", [] {}, {}, USAGE},
        {"one argument", [] {}, {templ}, USAGE},
        {"no data", [] { unlink("data"); }, {templ, "run.trafl", "1"}, NO_DATA},
        {"frame out of the trajectory", [] {}, {templ, "run.trafl", "2", "7"},
         "specified number of frame to convert 7 is out of the table 6\n"},
        {"unreadable range", [] {}, {templ, "run.trafl", "a:3"},
         "error conversion of range parameter a:3 into range\n"},
        {"short frame", [&] { writeText("run.trafl", shortFrame, "a"); }, {templ, "run.trafl", "7:"},
         "number of atoms 75 in file run-000001.pdb doesn't match to number of atoms 74 in trajectory run.trafl, "
         "frame 7\n"},
        // A longer frame used to be cut to the template's length and converted.
        {"long frame", [&] { writeText("run.trafl", shortFrame.substr(0, shortFrame.size() - 1) + " 1.0 2.0 3.0 4.0 5.0 6.0\n", "a"); },
         {templ, "run.trafl", "2", "7"},
         "number of atoms 75 in file run-000001.pdb doesn't match to number of atoms 76 in trajectory run.trafl, "
         "frame 7\n"},
        {"template of another system",
         [] {
             writeText("other.seq", "GGGCGCAU CUUCGGAU\n");
             const ProgramResult other = runProgram(MARLUNE_BINARY, {"-s", "other.seq", "-o", "other", "-n", "1", "-l"});
             ASSERT_EQ(other.exitStatus, 0) << other.err;
         },
         {"other-000001.pdb", "run.trafl", "4"},
         "number of atoms 80 in file other-000001.pdb doesn't match to number of atoms 75 in trajectory run.trafl, "
         "frame 4\n"},
        {"template not in the simulator's layout",
         [] {
             std::string text = readFile("run-000001.pdb");
             // The new name is as wide as the old one, so the columns stay in place and a single
             // atom name is wrong, which gives the one error in the message.
             text.replace(text.find(" N9 "), 4, " N3 ");
             writeText("bad.pdb", text);
         },
         {"bad.pdb", "run.trafl", "2"}, "\nprogram terminated due to 1 error(s) found while reading file bad.pdb\n"},
        {"no backbone library", [] { useOwnDataDirectory([] { unlink("data/backbone_conformers"); }); },
         {templ, "run.trafl", "AA", "2"}, "error opening file ./data/backbone_conformers in "
                                          "RNAConformers_ReadAndStore::RNAConformers_ReadAndStore(const char*, int, "
                                          "int)\n"},
        {"no base geometry", [] { useOwnDataDirectory([] { unlink("data/U_baseCoords_selfLC"); }); },
         {templ, "run.trafl", "AA", "2"}, "error opening file ./data/U_baseCoords_selfLC in "
                                          "RNAConformers_ReadAndStore::RNAConformers_ReadAndStore(const char*, int, "
                                          "int)\n"},
        {"backbone library without conformers",
         [] {
             useOwnDataDirectory([] {
                 // Without this the write would go through the link into the shared table.
                 unlink("data/backbone_conformers");
                 // The file can be opened, so this case gets past the error for a missing library
                 // and fails later, when the backbone is fitted.
                 writeText("data/backbone_conformers", "0\n");
             });
         },
         {templ, "run.trafl", "AA", "2"},
         "void Nucleotide_Base3Atoms_AA::fitBackboneAtoms(): there are no backbone conformers for current context\n"},
        {"all-atom file cannot be written", [] { mkdir("run-000002_AA.pdb", 0700); }, {templ, "run.trafl", "AA", "2"},
         "cannot put file run-000002_AA.pdb in place: Is a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a new directory, as setUp may remove data or change run.trafl. The
        // simulation has to come first: it needs the data link that some setups take away and
        // writes the files that others change.
        ScopedWorkDir dir;
        simulate(dir);
        c.setUp();
        const ProgramResult result = convert(c.args);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, "");
        // Only the end is compared, since the converter may have reported progress before it
        // failed.
        EXPECT_THAT(result.err, ::testing::EndsWith(c.message));
    }
}

}  // namespace
