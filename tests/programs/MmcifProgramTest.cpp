// mmCIF in and out: the simulator (-p), Marlune_compare and the converter
// (CIF) against the same structures in PDB files.
#ifdef MARLUNE_HAS_MMCIF

#include "support/TestSupport.h"
#include "tools/compare/CoarseGrainedPdb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every row written under this header must give 16 values in exactly this order, because a CIF
// loop assigns values to items by position alone. The closing newline lets the first ATOM row
// follow directly.
const char* const ATOM_SITE_HEADER =
    "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
    "_atom_site.label_alt_id\n_atom_site.label_comp_id\n_atom_site.label_asym_id\n_atom_site.label_seq_id\n_atom_site.Cartn_x\n"
    "_atom_site.Cartn_y\n_atom_site.Cartn_z\n_atom_site.occupancy\n_atom_site.B_iso_or_equiv\n"
    "_atom_site.auth_seq_id\n_atom_site.auth_asym_id\n_atom_site.pdbx_PDB_model_num\n";

// The residues as an mmCIF file whose values do not fit PDB's columns: chain
// names of two characters, residue numbers from 10001, serial numbers from
// 99998 and every position shifted by (-5000, 5000, -5000) A.
std::string largeMmcif(const std::vector<PlacedResidue>& residues)
{
    std::string text = std::string("data_large\n") + ATOM_SITE_HEADER;
    // Each atom takes the next number, so the third atom is already 100000, six digits where a PDB
    // file has five columns.
    int serial = 99998;
    for (const PlacedResidue& r : residues) {
        const bool purine = r.base == 'A' || r.base == 'G';
        // The order must be that of r.atoms, since one index picks both name and position. A
        // purine (A or G) gives P, C4', N9, C2, C6 and a pyrimidine P, C4', N1, C2, C4. The double
        // quotes around C4' belong to the text written, as CIF quoting of a value that holds an
        // apostrophe.
        const char* names[5] = {"P", "\"C4'\"", purine ? "N9" : "N1", "C2", purine ? "C6" : "C4"};
        for (int a = 0; a < 5; ++a) {
            char line[256];
            // The element is the first letter of the atom name; the quoted C4' starts with a quote
            // mark instead, so it is given C explicitly. Residue 1 of chain A becomes label number
            // 1, author number 10001 and chain AX. An x of 1.500 becomes -4998.500, nine
            // characters where a PDB coordinate has eight columns.
            std::snprintf(line, sizeof(line), "ATOM %d %c %s . %c %cX %d %.3f %.3f %.3f 1.00 0.00 %d %cX 1\n",
                          serial++, names[a][0] == '"' ? 'C' : names[a][0], names[a], r.base, r.chain,
                          r.number, r.atoms[a].x - 5000.0, r.atoms[a].y + 5000.0, r.atoms[a].z - 5000.0,
                          r.number + 10000, r.chain);
            text += line;
        }
    }
    return text;
}

// Gives the rest of the first line that starts with the key and a space, so "rmsd_all 0.000"
// yields "0.000" for rmsd_all. The space keeps a key from matching a longer one that begins with
// the same letters.
std::string valueOf(const std::string& out, const std::string& key)
{
    for (const std::string& line : linesOf(out))
        if (line.rfind(key + " ", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

TEST(MmcifProgramTest, ALargeStructureOutsidePdbColumnsComparesLikeItsPdbFile)
{
    ScopedWorkDir dir;
    // Pair indices count from 0: G0-C8, G1-C7 and G2-C6 form the stem, with AAU as the loop. Hence
    // the 9 residues and 3 pairs expected below.
    const std::vector<PlacedResidue> hairpin = pairedChain("GGGAAUCCC", {{0, 8}, {1, 7}, {2, 6}});
    dir.write("hairpin.pdb", coarseGrainedPdb(hairpin));
    dir.write("large.cif", largeMmcif(hairpin));
    // Residue numbers differ by 10000 between the two files, so --by-order pairs the residues by
    // their place in the chain instead.
    const ProgramResult result = runProgram(MARLUNE_COMPARE_BINARY, {"--by-order", "large.cif", "hairpin.pdb"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // The whole error output is compared, so one further warning would fail the test as well.
    EXPECT_EQ(result.err, "note: chain AX of file large.cif is read as chain A\n");
    EXPECT_EQ(valueOf(result.out, "residues_compared"), "9");
    // The models lie 5000 A apart along each axis, so zero is reached only if the shift is taken
    // out before the distances are measured.
    EXPECT_EQ(valueOf(result.out, "rmsd_all"), "0.000");
    EXPECT_EQ(valueOf(result.out, "pairs_model"), "3");
    EXPECT_EQ(valueOf(result.out, "pairs_recovered"), "3");
}

// A short run from a sequence gives a template PDB file and a trajectory; the
// converter writes its frames as mmCIF on request.
class MmcifRunTest : public ::testing::Test {
protected:
    // The sequence has 7 + 8 = 15 nucleotides; the space is not one of them. With 30 iterations
    // and a frame every 10, the trajectory reaches the frame 3 that a test below converts. A
    // failed assertion here keeps the test body from running on files that were never made.
    void SetUp() override
    {
        dir.write("run.seq", "GGGCGCA CUUCGGAU\n");
        dir.write("run.config", "NUMBER_OF_ITERATIONS 30\nTRA_WRITE_IN_EVERY_N_ITERATIONS 10\n");
        const ProgramResult run =
            runProgram(MARLUNE_BINARY, {"-s", "run.seq", "-o", "run", "-c", "run.config", "-R", "5"});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
    }

    // A member and not a local of SetUp, because the test bodies go on using the files made there
    // by their relative names.
    ScopedWorkDir dir;
};

TEST_F(MmcifRunTest, ConvertedFramesInMmcifHoldThePdbFilesAtoms)
{
    const ProgramResult pdb = runProgram(MARLUNE_CONVERTER_BINARY, {"run-000001.pdb", "run.trafl", "3", "AA"});
    ASSERT_EQ(pdb.exitStatus, 0) << pdb.err;
    // Both conversions name their output after run and the frame number. Moving the PDB files away
    // keeps them as the reference and lets the check below show that the CIF conversion writes no
    // run-000003.pdb of its own.
    ASSERT_EQ(std::rename("run-000003.pdb", "pdb-000003.pdb"), 0);
    ASSERT_EQ(std::rename("run-000003_AA.pdb", "pdb-000003_AA.pdb"), 0);
    const ProgramResult cif =
        runProgram(MARLUNE_CONVERTER_BINARY, {"run-000001.pdb", "run.trafl", "CIF", "3", "AA"});
    ASSERT_EQ(cif.exitStatus, 0) << cif.err;
    EXPECT_NE(cif.err.find("mmCIF output is set\n"), std::string::npos) << cif.err;
    EXPECT_FALSE(fileExists("run-000003.pdb"));
    EXPECT_TRUE(fileExists("run-000003.ss_detected"));

    // Each pair holds the mmCIF file first, as the model, and the PDB file of the same frame
    // second. The coarse-grained and the all-atom output are both covered.
    for (const auto& files : {std::vector<std::string>{"run-000003.cif", "pdb-000003.pdb"},
                              std::vector<std::string>{"run-000003_AA.cif", "pdb-000003_AA.pdb"}}) {
        SCOPED_TRACE(files[0]);
        const ProgramResult compared = runProgram(MARLUNE_COMPARE_BINARY, {files[0], files[1]});
        ASSERT_EQ(compared.exitStatus, 0) << compared.err;
        // All 15 nucleotides must be matched; without this count a zero deviation over a few
        // residues would pass too.
        EXPECT_EQ(valueOf(compared.out, "residues_compared"), "15");
        EXPECT_EQ(valueOf(compared.out, "rmsd_all"), "0.000");
    }
    EXPECT_NE(readFile("run-000003.cif").find("_marlune.energy "), std::string::npos);
}

TEST_F(MmcifRunTest, ARunFromAnMmcifFileEqualsTheRunFromThePdbFile)
{
    // Frame 1 is written as run-000001.cif, beside the template run-000001.pdb that the simulation
    // left.
    const ProgramResult cif = runProgram(MARLUNE_CONVERTER_BINARY, {"run-000001.pdb", "run.trafl", "CIF", "1"});
    ASSERT_EQ(cif.exitStatus, 0) << cif.err;
    for (const char* input : {"run-000001.pdb", "run-000001.cif"}) {
        // Both runs must share the config and the seed 9, or their trajectories could not be
        // equal. Skipping 11 characters of "run-000001.pdb" leaves "pdb", so the outputs are
        // called from_pdb and from_cif and do not overwrite each other.
        const ProgramResult run = runProgram(
            MARLUNE_BINARY, {"-p", input, "-o", std::string("from_") + (input + 11), "-c", "run.config", "-R", "9"});
        ASSERT_EQ(run.exitStatus, 0) << input << run.err;
    }
    // The trajectories are compared as text, so a difference in a single printed digit between the
    // two starting structures or runs shows up.
    EXPECT_EQ(readFile("from_pdb.trafl"), readFile("from_cif.trafl"));
}

TEST(MmcifProgramTest, BadMmcifFilesAreRefusedWithAMessage)
{
    // A lone phosphate of a G. The last case adds only C4' to it, so N9 is the first atom found
    // missing; the protein case has no P, and the message names that one instead.
    const std::string pAtom = "ATOM 1 P P . G A 1 0.0 0.0 0.0 1.00 0.00 1 A 1\n";
    // A case passes only if each of its messages occurs in the error output. They are fragments,
    // so text that follows them, such as the detail after "cannot be read as mmCIF: ", is left
    // open.
    const struct {
        const char* what;
        std::string text;
        const char* program;
        std::vector<std::string> messages;
    } cases[] = {
        {"unreadable", "this is not ' a CIF file\n", MARLUNE_BINARY, {"input file: bad.cif, cannot be read as mmCIF: "}},
        {"no atoms", "data_empty\n_cell.length_a 10\n", MARLUNE_BINARY,
         {"input file: bad.cif, contains no atoms, a proper mmCIF file is required (an atom_site table"}},
        {"no RNA, simulator", std::string("data_protein\n") + ATOM_SITE_HEADER +
                                  "ATOM 1 N N . ALA A 1 0.0 0.0 0.0 1.00 0.00 1 A 1\n"
                                  "ATOM 2 C CA . ALA A 1 1.5 0.0 0.0 1.00 0.00 1 A 1\n",
         MARLUNE_BINARY, {"missing atom (or wrong file format) _P_ in residue 1 chain A\n", "program terminated due to"}},
        {"no RNA, compare", std::string("data_protein\n") + ATOM_SITE_HEADER +
                                "ATOM 1 N N . ALA A 1 0.0 0.0 0.0 1.00 0.00 1 A 1\n",
         MARLUNE_COMPARE_BINARY, {"the model file bad.cif holds no nucleotide of A, C, G or U"}},
        {"missing atoms", std::string("data_incomplete\n") + ATOM_SITE_HEADER + pAtom +
                              "ATOM 2 C \"C4'\" . G A 1 1.5 0.0 0.0 1.00 0.00 1 A 1\n",
         MARLUNE_BINARY, {"missing atom (or wrong file format) _N9_ in residue 1 chain A\n", "program terminated due to"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so that nothing written by one case can satisfy or spoil
        // the checks of the next.
        ScopedWorkDir dir;
        dir.write("bad.cif", c.text);
        // The two programs take different arguments: the simulator reads its input after -p, the
        // comparison needs two files and gets the bad one twice. The names are compared as strings
        // because comparing the pointers would not compare the text.
        const bool simulator = std::string(c.program) == MARLUNE_BINARY;
        const ProgramResult result = simulator ? runProgram(c.program, {"-p", "bad.cif", "-n", "1"})
                                               : runProgram(c.program, {"bad.cif", "bad.cif"});
        // Exactly 1 is required, so a program that crashes does not count as one that refuses the
        // file.
        EXPECT_EQ(result.exitStatus, 1);
        for (const std::string& message : c.messages)
            EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_FALSE(fileExists("bad.cif.trafl"));
    }
}

}  // namespace

#endif
