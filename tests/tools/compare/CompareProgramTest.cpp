/*
 * Runs the comparison program as a process on small generated hairpins and compares its exit
 * status, stdout and stderr with expected text. Coordinates and base pairs are known from the way
 * the hairpins are built, so perfect agreement, matching by order and the absence of pairs all
 * have results that can be stated in advance. The remaining tests cover refused input and the help
 * text. Every test makes its own work directory, with or without the data directory.
 */
#include "CoarseGrainedPdb.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Compared in full, both as the output of --help and after the message for a wrong command line,
// so a change to the program's help must be repeated here word for word.
const std::string USAGE =
    "usage: Marlune_compare [--by-order] model.pdb reference.pdb\n\n"
    "  Compares a model with a reference structure, each a PDB or an mmCIF file (.cif),\n"
    "  coarse-grained or all-atom, over the nucleotides they share (matched by chain and\n"
    "  residue number), and writes key value lines: residues_model, residues_reference,\n"
    "  residues_compared, rmsd_all, rmsd_p, pairs_reference, pairs_model, pairs_recovered,\n"
    "  recovery, precision.\n"
    "  Base pairs are detected with ./data/ellipsoids_for_SS_3.data.\n\n"
    "  --by-order  match the i-th nucleotide of the model with the i-th of the reference\n"
    "  --help      show this text\n";

const std::string NO_DATA =
    "directory 'data' is not detected\n"
    "please supply a copy of the 'data' directory in your working Marlune directory, or make a symbolic link "
    "(recommended) named 'data' pointing to the 'data' directory\n\n"
    "the 'data' directory contains: energy function terms, etc.\n\n";

// Indices count from 0: residues 1 to 3 pair with 9, 8 and 7, leaving A4, A5 and U6 as the loop.
// This gives the 9 residues and 3 pairs expected below.
std::string hairpinPdb() { return coarseGrainedPdb(pairedChain("GGGAAUCCC", {{0, 8}, {1, 7}, {2, 6}})); }

// The hairpin as chain X numbered from 101.
std::string renumberedHairpinPdb()
{
    // Only chain and numbers change, to X 101 to 109. The coordinates stay those of hairpinPdb, so
    // matching by order must give an RMSD of zero.
    std::vector<PlacedResidue> residues = pairedChain("GGGAAUCCC", {{0, 8}, {1, 7}, {2, 6}});
    for (PlacedResidue& r : residues) {
        r.chain = 'X';
        r.number += 100;
    }
    return coarseGrainedPdb(residues);
}

TEST(CompareProgramTest, AFileAgainstItselfMatchesPerfectly)
{
    ScopedWorkDir dir;
    dir.write("hairpin.pdb", hairpinPdb());
    const ProgramResult result = runProgram(MARLUNE_COMPARE_BINARY, {"hairpin.pdb", "hairpin.pdb"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    // The whole output is compared, which also fixes the order of the keys and the three decimals.
    EXPECT_EQ(result.out,
              "residues_model 9\nresidues_reference 9\nresidues_compared 9\nrmsd_all 0.000\nrmsd_p 0.000\n"
              "pairs_reference 3\npairs_model 3\npairs_recovered 3\nrecovery 1.000\nprecision 1.000\n");
}

TEST(CompareProgramTest, RenumberedResiduesMatchByOrderOnRequest)
{
    ScopedWorkDir dir;
    dir.write("hairpin.pdb", hairpinPdb());
    dir.write("renumbered.pdb", renumberedHairpinPdb());
    // Chain and number both differ for each residue, so nothing is shared and the minimum of 3 is
    // not reached.
    const ProgramResult byNumber = runProgram(MARLUNE_COMPARE_BINARY, {"renumbered.pdb", "hairpin.pdb"});
    EXPECT_EQ(byNumber.exitStatus, 1);
    EXPECT_EQ(byNumber.err, "the model shares 0 nucleotide(s) with the reference, matched by chain and residue "
                            "number (--by-order matches by order); at least 3 are needed\n");
    EXPECT_EQ(byNumber.out, "");

    // The option stands between the two files here, so it must be accepted there and not be taken
    // for a file name.
    const ProgramResult byOrder = runProgram(MARLUNE_COMPARE_BINARY, {"renumbered.pdb", "--by-order", "hairpin.pdb"});
    EXPECT_EQ(byOrder.exitStatus, 0);
    EXPECT_NE(byOrder.out.find("residues_compared 9\nrmsd_all 0.000\n"), std::string::npos) << byOrder.out;
    EXPECT_NE(byOrder.out.find("pairs_recovered 3\n"), std::string::npos) << byOrder.out;
}

TEST(CompareProgramTest, AReferenceWithoutPairsHasNoRecovery)
{
    ScopedWorkDir dir;
    dir.write("open.pdb", coarseGrainedPdb(pairedChain("GGGAAUCCC", {})));
    const ProgramResult result = runProgram(MARLUNE_COMPARE_BINARY, {"open.pdb", "open.pdb"});
    EXPECT_EQ(result.exitStatus, 0);
    // With no pairs on either side both ratios are 0 / 0. They are expected as nan, and the run
    // still counts as a success.
    EXPECT_NE(result.out.find("pairs_recovered 0\nrecovery nan\nprecision nan\n"), std::string::npos) << result.out;
}

TEST(CompareProgramTest, UnusableInputIsRefusedWithAMessage)
{
    // Wrong command lines are answered with the usage text after the message; problems with the
    // data directory or the files give the message alone.
    const struct {
        const char* what;
        bool withData;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"no file", true, {}, "two PDB files are needed, the model and the reference\n\n" + USAGE},
        {"one file", true, {"hairpin.pdb"}, "two PDB files are needed, the model and the reference\n\n" + USAGE},
        {"unknown option", true, {"-x", "hairpin.pdb", "hairpin.pdb"}, "unknown option -x\n\n" + USAGE},
        {"no data", false, {"hairpin.pdb", "hairpin.pdb"}, NO_DATA},
        {"unreadable model", true, {"absent.pdb", "hairpin.pdb"}, "cannot read the model file absent.pdb\n"},
        {"unreadable reference", true, {"hairpin.pdb", "absent.pdb"},
         "cannot read the reference file absent.pdb\n"},
        {"no atoms", true, {"hairpin.pdb", "notes.txt"},
         "\ninput file: notes.txt, contains no atoms, a proper pdb file is required\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so that only the named problem is present. hairpin.pdb is
        // written even where data is absent, which leaves the missing directory as the sole reason
        // to stop.
        ScopedWorkDir dir(c.withData);
        dir.write("hairpin.pdb", hairpinPdb());
        dir.write("notes.txt", "not a structure\n");
        const ProgramResult result = runProgram(MARLUNE_COMPARE_BINARY, c.args);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, c.err);
        // Refused input must leave stdout empty, so a script reading the key value lines never
        // gets a partial result.
        EXPECT_EQ(result.out, "");
    }
}

TEST(CompareProgramTest, ADataDirectoryWithoutEllipsoidsIsRefused)
{
    // The directory has to start without data, or mkdir would fail because the name exists. The
    // empty data directory made here gets past the check for its presence, so the error must come
    // from opening the table itself.
    ScopedWorkDir dir(false);
    ASSERT_EQ(mkdir("data", 0700), 0);
    dir.write("hairpin.pdb", hairpinPdb());
    const ProgramResult result = runProgram(MARLUNE_COMPARE_BINARY, {"hairpin.pdb", "hairpin.pdb"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "error opening file ./data/ellipsoids_for_SS_3.data\n");
    EXPECT_EQ(result.out, "");
}

TEST(CompareProgramTest, HelpIsShownOnRequest)
{
    // No data directory here: help must be answered before the program looks for one.
    ScopedWorkDir dir(false);
    const ProgramResult result = runProgram(MARLUNE_COMPARE_BINARY, {"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, USAGE);
    EXPECT_EQ(result.err, "");
}

}  // namespace
