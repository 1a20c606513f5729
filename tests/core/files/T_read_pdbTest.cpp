/*
 * Writes small PDB files, reads them with T_read_pdb and checks the atom, residue and chain
 * tables, the atom lookup and the messages of failing calls. Most texts are built from Record
 * values by atomLine, either singly or as a whole file by pdbOf. Lookups work on the tables of the
 * latest read_file, so a file has to be read before an atom is asked for. Calls that end the
 * program run as death tests in a child process, which leaves the reader of the running test
 * unchanged.
 */
#include "core/files/FileTestHelpers.h"
#include "core/structure/LiteralPattern.h"
#include "files/T_read_pdb.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The coordinates, occupancy and B-factor have defaults, so a test that gives only the first five
// values still gets a complete record. The defaults differ from each other, which shows up any
// mix-up of columns.
struct Record {
    int serial;
    const char* name;
    const char* resName;
    char chain;
    int resSeq;
    double x = 1.5, y = -2.25, z = 30.125;
    double occupancy = 0.5, bFactor = 12.75;
};

// One record as the simulator writes it, without its line end.
std::string atomLine(const Record& r, const char* recordName = "ATOM  ")
{
    char text[128];
    // The widths fix the columns: serial 7-11, name 13-16, residue name 18-20, chain 22, residue
    // number 23-26, x, y and z 31-54, occupancy 55-60 and B-factor 61-66. The line is thus 66
    // characters long as long as each value fits its width; a wider one would shift all columns
    // after it. The name is passed with its blanks, as " P  ", because %4s would pad a bare "P" on
    // the left only.
    std::snprintf(text, sizeof(text), "%s%5d %4s %3s %c%4d    %8.3lf%8.3lf%8.3lf%6.2lf%6.2lf", recordName, r.serial,
                  r.name, r.resName, r.chain, r.resSeq, r.x, r.y, r.z, r.occupancy, r.bFactor);
    return text;
}

// The REMARK, TER and END lines around the atoms must be skipped by the reader, so they add
// nothing to the expected counts.
std::string pdbOf(const std::vector<Record>& records)
{
    std::string text = "REMARK    E = -1.000000\n";
    for (const Record& r : records)
        text += atomLine(r) + "\n";
    return text + "TER   \nEND   \n";
}

class T_read_pdbTest : public ::testing::Test {
protected:
    ScopedWorkDir dir;
    T_read_pdb reader;

    // Each call overwrites in.pdb and reads it with the same reader, so a test may call it again
    // and look at the new tables.
    void read(const std::string& text)
    {
        dir.write("in.pdb", text);
        reader.read_file("in.pdb");
    }

    // In this style the child process starts the test program anew and runs the test again up to
    // the death statement, so all that comes before that statement must be repeatable.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(T_read_pdbTest, CopiesTheColumnsOfAtomAndHetatmRecords)
{
    dir.write("in.pdb", atomLine({12, " C4'", "  G", 'B', 7}) + "\n" +
                            atomLine({13, " N9 ", "HOH", 'B', 7, -1, 0, 2, 1, 0}, "HETATM") + "\n");
    EXPECT_EQ(reader.read_file("in.pdb"), 2);
    ASSERT_EQ(reader.v_atoms.size(), 2u);
    const Atom& atom = reader.v_atoms[0];
    EXPECT_EQ(atom.serial, 12);
    EXPECT_STREQ(atom.name, " C4'");
    EXPECT_STREQ(atom.resName, "  G");
    EXPECT_EQ(atom.chainId, 'B');
    EXPECT_EQ(atom.resSeq, 7);
    EXPECT_DOUBLE_EQ(atom.coord.x, 1.5);
    EXPECT_DOUBLE_EQ(atom.coord.y, -2.25);
    EXPECT_DOUBLE_EQ(atom.coord.z, 30.125);
    EXPECT_DOUBLE_EQ(atom.occupancy, 0.5);
    EXPECT_DOUBLE_EQ(atom.bFactor, 12.75);
    EXPECT_STREQ(reader.v_atoms[1].resName, "HOH");
    EXPECT_DOUBLE_EQ(reader.v_atoms[1].coord.x, -1.0);
    // Both records carry residue number 7, so the HETATM record joins the residue of the ATOM
    // record in spite of its other residue name.
    EXPECT_EQ(reader.n_residues, 1);
    EXPECT_EQ(reader.n_chains, 1);
    EXPECT_EQ(reader.selected_chain, 0);
}

// Lengths count the line end; occupancy needs 60 characters, B-factor 66,
// and a record shorter than 54 is no record.
TEST_F(T_read_pdbTest, RecordLengthDecidesWhichColumnsAreRead)
{
    // kept is the number of characters left of a 66-character record and end is what follows them.
    // With 53 and a line end the length is 54 and the record counts; with 53 and no line end it
    // does not. With 65 and a line end the length is 66, so the B-factor is read from a field
    // without its last digit: 12.7 instead of 12.75. Columns that are not read give occupancy 1.0
    // and B-factor 0.0.
    struct Case {
        size_t kept;
        const char* end;
        int accepted;
        double occupancy, bFactor;
    } cases[] = {
        {54, "\n", 1, 1.0, 0.0}, {53, "\n", 1, 1.0, 0.0}, {52, "\n", 0, 0, 0}, {54, "", 1, 1.0, 0.0},
        {53, "", 0, 0, 0},       {60, "\n", 1, 0.5, 0.0}, {59, "\n", 1, 0.5, 0.0}, {66, "\n", 1, 0.5, 12.75},
        {65, "\n", 1, 0.5, 12.7}, {64, "\n", 1, 0.5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kept " + std::to_string(c.kept) + (*c.end ? " with line end" : " without line end"));
        // A complete first record keeps the file from being without atoms, which would end the
        // program in the cases where the probe is refused.
        const std::string first = atomLine({1, " P  ", "  A", 'A', 1});
        const std::string probe = atomLine({2, " P  ", "  A", 'A', 2}).substr(0, c.kept) + c.end;
        dir.write("in.pdb", first + "\n" + probe);
        // The same reader is used for every case, so the count is right only if each read replaces
        // the atoms of the one before.
        ASSERT_EQ(reader.read_file("in.pdb"), 1 + c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_DOUBLE_EQ(reader.v_atoms[1].occupancy, c.occupancy);
        EXPECT_DOUBLE_EQ(reader.v_atoms[1].bFactor, c.bFactor);
    }
}

TEST_F(T_read_pdbTest, OnlyExactRecordNamesAreRead)
{
    // Cuts off the six characters of the record name, so that each line below differs in its name
    // alone. Only "ATOM  " and "HETATM" count, hence two atoms.
    const std::string body = atomLine({1, " P  ", "  A", 'A', 1}).substr(6);
    read("ATOM  " + body + "\nATOMS " + body + "\natom  " + body + "\nHETATM" + body + "\nANISOU" + body + "\n");
    EXPECT_EQ(reader.n_atoms, 2);
}

// A number field that is not wholly a finite number would be read as a wrong
// number; only blank occupancy and B-factor columns read as 0.
TEST_F(T_read_pdbTest, NumberFieldsMustHoldFiniteNumbers)
{
    std::string blank = atomLine({5, " P  ", "  A", 'A', 1});
    // Offset 54 with length 12 covers columns 55-66, the occupancy and the B-factor. Blank columns
    // that are present give occupancy 0, while columns beyond the end of a short record give 1.0.
    blank.replace(54, 12, std::string(12, ' '));
    read(blank + "\n");
    EXPECT_EQ(reader.v_atoms[0].occupancy, 0.0);
    EXPECT_EQ(reader.v_atoms[0].bFactor, 0.0);

    const struct {
        size_t column;
        const char* text;
        const char* message;
    } cases[] = {
        {23, "abcd", "the residue number field (columns 23-26) holds \"abcd\""},
        {7, "  x12", "the serial number field (columns 7-11) holds \"  x12\""},
        {39, "   y    ", "the y field (columns 39-46) holds \"   y    \""},
        {31, "  19.9x0", "the x field (columns 31-38) holds \"  19.9x0\""},
        {47, "     nan", "the z field (columns 47-54) holds \"     nan\""},
        {31, "    -inf", "the x field (columns 31-38) holds \"    -inf\""},
        {31, "        ", "the x field (columns 31-38) holds \"        \""},
        {55, "   nan", "the occupancy field (columns 55-60) holds \"   nan\""},
        {61, " 1e999", "the B-factor field (columns 61-66) holds \" 1e999\""},
    };
    for (const auto& c : cases) {
        std::string line = atomLine({5, " P  ", "  A", 'A', 1});
        // Columns count from 1 as in the messages, string offsets from 0. Each text is as wide as
        // its field, so the other columns stay where they are.
        line.replace(c.column - 1, std::strlen(c.text), c.text);
        dir.write("bad.pdb", "REMARK\n" + line + "\n");
        EXPECT_EXIT(reader.read_file("bad.pdb"), ::testing::ExitedWithCode(1),
                    literalPattern(std::string("error in file bad.pdb, line 2: ") + c.message +
                                   ", which is not a number\n"))
            << c.text;
    }
}

// Only the residue number cuts residues: chain A ending with residue 10 and
// chain B starting with residue 10 make one residue, in chain A.
TEST_F(T_read_pdbTest, ResiduesCutByNumberAndChainsByLetter)
{
    // The numbers 9, 10, 10, 10, 11, 11, 11, 3 change before atoms 1, 4 and 7 (counted from 0),
    // which gives residues of 1, 3, 3 and 1 atoms. A change of letter inside a residue starts no
    // chain: atom 3 has the letter B but belongs to the residue with number 10, which began in
    // chain A.
    read(pdbOf({{1, " P  ", "  A", 'A', 9},
                {2, " P  ", "  A", 'A', 10},
                {3, " C4'", "  A", 'A', 10},
                {4, " P  ", "  G", 'B', 10},
                {5, " P  ", "  G", 'B', 11},
                {6, " C4'", "  G", 'B', 11},
                {7, " P  ", "  U", 'C', 11},
                {8, " P  ", "  U", 'C', 3}}));
    EXPECT_EQ(reader.n_atoms, 8);
    ASSERT_EQ(reader.n_residues, 4);
    const int residueFirsts[] = {0, 1, 4, 7}, residueSizes[] = {1, 3, 3, 1};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(reader.v_residues[r].first_atom, residueFirsts[r]);
        EXPECT_EQ(reader.v_residues[r].n_atoms, residueSizes[r]);
    }
    ASSERT_EQ(reader.n_chains, 3);
    EXPECT_EQ(reader.get_n_residues_in_chain(0), 2);
    EXPECT_EQ(reader.get_n_residues_in_chain(1), 1);
    EXPECT_EQ(reader.get_n_residues_in_chain(2), 1);
    EXPECT_EQ(reader.get_chain_id(0), 'A');
    EXPECT_EQ(reader.get_chain_id(1), 'B');
    EXPECT_EQ(reader.get_chain_id(2), 'C');
    // Chain B therefore starts at atom 4, the first atom of its first own residue, and not at atom
    // 3, where its letter first appears.
    EXPECT_EQ(reader.v_chains[1].first_atom, 4);
    EXPECT_EQ(reader.v_chains[2].first_residue, 3);
}

TEST_F(T_read_pdbTest, EveryModelIsRead)
{
    const std::string model = atomLine({1, " P  ", "  A", 'A', 1}) + "\n" + atomLine({2, " P  ", "  A", 'A', 2}) + "\n";
    // The residue numbers run 1, 2, 1, 2, and each change starts a residue, so there are four. The
    // letter stays A across the model border, so both models fall into one chain.
    read("MODEL        1\n" + model + "ENDMDL\nMODEL        2\n" + model + "ENDMDL\n");
    EXPECT_EQ(reader.n_atoms, 4);
    EXPECT_EQ(reader.n_residues, 4);
    EXPECT_EQ(reader.n_chains, 1);
}

// A record longer than any line buffer is one record: its tail, even when it
// looks like a record, is never read as the next line.
TEST_F(T_read_pdbTest, OverlongLineIsOneRecord)
{
    std::string line = atomLine({1, " P  ", "  A", 'A', 1});
    // fgets with a buffer of 1024 would return 1023 characters at a time, so the second record is
    // placed exactly where such a reader would start its next piece. If the line were split there,
    // atom 2 would be read as a third atom.
    line.resize(1023, ' ');
    line += atomLine({2, " C4'", "  A", 'A', 2});
    line.resize(3000, 'x');
    read(line + "\n" + atomLine({3, " N9 ", "  A", 'A', 1}) + "\n");
    ASSERT_EQ(reader.n_atoms, 2);
    EXPECT_STREQ(reader.v_atoms[0].name, " P  ");
    EXPECT_DOUBLE_EQ(reader.v_atoms[0].bFactor, 12.75);
    EXPECT_EQ(reader.v_atoms[1].serial, 3);
}

// Adds to the reader tests a target atom and a way to build one residue from a list of atom names,
// for the tests of the lookup functions.
class T_read_pdbLookupTest : public T_read_pdbTest {
protected:
    Atom out;

    // Residue 0 of chain A holds the given atom names in order, serials from 1.
    void readResidue(const std::vector<const char*>& names)
    {
        std::vector<Record> records;
        int serial = 1;
        for (const char* name : names)
            records.push_back({serial++, name, "  C", 'A', 4});
        // A second residue follows with an atom named " P  ", so a search that ran past the end of
        // residue 0 would count one match too many for the pattern "P".
        records.push_back({serial, " P  ", "  G", 'A', 5});
        read(pdbOf(records));
    }
};

TEST_F(T_read_pdbLookupTest, PatternsMatchExactNamesOrAlternativesWithoutBlanks)
{
    // firstSerial is the serial of the first match in file order, not in pattern order: "C4'|C4*"
    // finds " C4*" with serial 1 although C4' is named first. A name is compared whole, so "C4"
    // does not find " C4'". Each alternative counts its own matches, so "N1|N1" counts the one
    // atom twice. A pattern with blanks must equal the four-character name, so " P  " does not
    // find "P   ".
    struct Case {
        std::vector<const char*> names;
        const char* pattern;
        int count;
        int firstSerial;
    } cases[] = {
        {{" P  ", " C4'"}, "P", 1, 1},
        {{" P  ", " C4'"}, " P  ", 1, 1},
        {{"P   ", " C4'"}, " P  ", 0, 0},
        {{"P   ", " C4'"}, "P", 1, 1},
        {{" P  ", " C4*"}, "C4'|C4*", 1, 2},
        {{" C4*", " C4'"}, "C4'|C4*", 2, 1},
        {{" P  ", " N1 "}, "N9|N1", 1, 2},
        {{" P  ", " N1 "}, "N1|N1", 2, 2},
        {{" P  ", " C4'"}, "C4", 0, 0},
        {{" P  ", " C4'"}, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("pattern _") + c.pattern + "_");
        readResidue(c.names);
        // A fresh atom has serial 0, the value expected when nothing is found; otherwise the
        // serial of the case before would still be there.
        out = Atom();
        testing::internal::CaptureStderr();
        EXPECT_EQ(reader.get_atom(&out, 0, c.pattern), c.count);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.serial, c.firstSerial);
        // Just one match is silent; none and several are both reported on stderr.
        EXPECT_EQ(err.empty(), c.count == 1);
    }
}

TEST_F(T_read_pdbLookupTest, FirstMatchIsCopiedIntoCurrentAndConfirmedPositions)
{
    readResidue({" P  ", " C4'"});
    // These two fields get values that no record supplies, so that the checks at the end can tell
    // that the lookup leaves them alone.
    out.fixed = 1;
    out.coordSaved = Point3D(7, 7, 7);
    ASSERT_EQ(reader.get_atom_from_selected_chain(&out, 0, "C4'|C4*"), 1);
    EXPECT_EQ(out.serial, 2);
    EXPECT_EQ(out.resSeq, 4);
    EXPECT_STREQ(out.name, " C4'");
    EXPECT_STREQ(out.resName, "  C");
    EXPECT_EQ(out.chainId, 'A');
    EXPECT_DOUBLE_EQ(out.coord.z, 30.125);
    EXPECT_DOUBLE_EQ(out.coordOld.y, -2.25);
    EXPECT_DOUBLE_EQ(out.occupancy, 0.5);
    EXPECT_DOUBLE_EQ(out.bFactor, 12.75);
    EXPECT_EQ(out.fixed, 1);
    EXPECT_DOUBLE_EQ(out.coordSaved.x, 7.0);
}

TEST_F(T_read_pdbLookupTest, DoubledAtomIsReportedAndFirstKept)
{
    readResidue({" P  ", " C4'", " P  "});
    testing::internal::CaptureStderr();
    // The return value is the number of matches and not a yes or no, so a caller that accepts any
    // value but 0 also accepts doubled atoms.
    EXPECT_EQ(reader.get_atom(&out, 0, "P"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "more than 1 atom (2 atoms found) _P_ in residue 4 chain A\n");
    EXPECT_EQ(out.serial, 1);
}

TEST_F(T_read_pdbLookupTest, MissingAtomIsReportedAndLeavesAnEmptyName)
{
    readResidue({" P  ", " C4'"});
    // Fills out with atom 3 first. The failed lookup then clears only the name as far as is
    // checked here, and the serial stays 3, so a caller must go by the return value or the name
    // and not by the other fields.
    ASSERT_EQ(reader.get_atom(&out, 1, "P"), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(reader.get_atom(&out, 1, "N9"), 0);
    // The message gives the residue number from the file, 5, while the call uses the index 1.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "missing atom (or wrong file format) _N9_ in residue 5 chain A\n");
    EXPECT_STREQ(out.name, "");
    EXPECT_EQ(out.serial, 3);
}

TEST_F(T_read_pdbLookupTest, SelectedChainAddressesItsOwnResidues)
{
    // Both chains use the residue numbers 1 and 2. Index 1 in chain 1 is residue 3 of the whole
    // table and holds atom 4; without the chain offset the lookup would return atom 2.
    read(pdbOf({{1, " P  ", "  A", 'A', 1}, {2, " P  ", "  A", 'A', 2}, {3, " P  ", "  A", 'B', 1},
                {4, " P  ", "  A", 'B', 2}}));
    EXPECT_EQ(reader.select_chain_for_reading(1), 1);
    ASSERT_EQ(reader.get_atom_from_selected_chain(&out, 1, "P"), 1);
    EXPECT_EQ(out.serial, 4);
}

TEST_F(T_read_pdbTest, FailuresEndTheProgram)
{
    // Chain A has two residues and chain B one. The ranges in the messages follow from this:
    // residues 0-2 in the file, residues 0-1 in chain 0 and chains 0-1. Residue 2 thus exists in
    // the file but not in chain 0, which is the chain selected after reading.
    read(pdbOf({{1, " P  ", "  A", 'A', 1}, {2, " P  ", "  A", 'A', 2}, {3, " P  ", "  A", 'B', 3}}));
    Atom out;
    const struct {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { reader.get_atom(&out, 3, "P"); },
         "T_read_pdb::get_atom(Tatom,int,const char): request getting residue 3 which is out of the residue table "
         "size 0-2\n"},
        {[&] { reader.get_atom(&out, -1, "P"); }, "request getting residue -1 which is out"},
        {[&] { reader.get_atom_from_selected_chain(&out, 2, "P"); },
         "T_read_pdb::get_atom_from_selected_chain(Tatom*,int,const char*): request getting residue nr 2 of chain 0 "
         "which is outside the table size 0-1 for this chain\n"},
        {[&] { reader.get_n_residues_in_chain(2); },
         "T_read_pdb::get_n_residues_in_chain(int): request getting number of residues of chain 2 which is out of "
         "the table size 0-1\n"},
        {[&] { reader.get_chain_id(-1); },
         "char T_read_pdb::get_chain_id(int): request getting number of residues of chain -1 which is out of the "
         "table size 0-1\n"},
        {[&] { reader.select_chain_for_reading(2); },
         "T_read_pdb::select_chain_for_reading(int): reference to the chain 2 which is                    outside "
         "the table size 0-1\n"},
        {[&] { reader.get_atom(&out, 0, "P|C4'|N9|C2"); },
         "too many items in output list from parsing in function split_string(char*,const char*,char**,int)\n"
         "increase constant MAX_N_ITEMS and recompile\n"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(1), literalPattern(c.message));
}

TEST_F(T_read_pdbTest, FileWithoutRecordsEndsTheProgram)
{
    // The third line has the right record name but is shorter than 54 characters, so it does not
    // count as an atom.
    dir.write("empty.pdb", "REMARK    E = 1.0\nTER   \nATOM  short\nEND   \n");
    EXPECT_EXIT(reader.read_file("empty.pdb"), ::testing::ExitedWithCode(1),
                literalPattern("\ninput file: empty.pdb, contains no atoms, a proper pdb file is required\n"));
}

TEST_F(T_read_pdbTest, UnreadableFileIsReportedOnStandardOutput)
{
    // The comma expression makes keepOnlyStdout run in the child process right before the read.
    // The pattern is anchored at both ends, so nothing may be printed besides this one line.
    EXPECT_EXIT((keepOnlyStdout(), reader.read_file("absent.pdb")),
                ::testing::ExitedWithCode(1), "^error reading file: absent.pdb\n$");
}

}  // namespace
