/*
 * Runs the built programs as separate processes to check how they state their version and where
 * one of them finds its data tables. For the tables, a small installed tree is built around a
 * copied program, and a model is compared with itself from a work directory, first without a data
 * directory and then with an empty one. The helper that builds the tree also changes the current
 * directory, so later relative paths start in work.
 */
#include "support/TestSupport.h"
#include "tools/compare/CoarseGrainedPdb.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(InstallationTest, EveryProgramTellsItsVersion)
{
    // No data link is made here, so the version has to be given without the tables.
    ScopedWorkDir dir(false);
    const struct {
        const char* binary;
        const char* name;
    } programs[] = {{MARLUNE_BINARY, "Marlune"},
                    {MARLUNE_CONVERTER_BINARY, "Marlune_trafl2pdbs"},
                    {MARLUNE_COMPARE_BINARY, "Marlune_compare"},
                    {MARLUNE_TABLES_BINARY, "Marlune_tables"},
                    {MARLUNE_CLUSTER_BINARY, "Marlune_cluster"},
#ifdef MARLUNE_VIEW_BINARY
                    {MARLUNE_VIEW_BINARY, "Marlune_view"},
#endif
    };
    for (const auto& program : programs) {
        const ProgramResult result = runProgram(program.binary, {"--version"});
        EXPECT_EQ(result.exitStatus, 0) << program.name;
        EXPECT_EQ(result.out, std::string(program.name) + " " + MARLUNE_VERSION_TEXT + "\n");
        EXPECT_EQ(result.err, "");
    }
}

// An installed tree: the program in prefix/bin, the tables in
// prefix/share/marlune/data.
std::string installCompare(const ScopedWorkDir& dir)
{
    // The checks are EXPECT because googletest's ASSERT macros return without a value, which a
    // function returning a string cannot do.
    const std::string prefix = dir.path() + "/prefix";
    EXPECT_EQ(mkdir(prefix.c_str(), 0700), 0);
    EXPECT_EQ(mkdir((prefix + "/bin").c_str(), 0700), 0);
    EXPECT_EQ(mkdir((prefix + "/share").c_str(), 0700), 0);
    EXPECT_EQ(mkdir((prefix + "/share/marlune").c_str(), 0700), 0);
    EXPECT_EQ(symlink(MARLUNE_TEST_DATA_DIR, (prefix + "/share/marlune/data").c_str()), 0);
    const std::string program = prefix + "/bin/Marlune_compare";
    dir.write("prefix/bin/Marlune_compare", readFile(MARLUNE_COMPARE_BINARY));
    // Only the contents were copied, so the permission to execute has to be set.
    EXPECT_EQ(chmod(program.c_str(), 0700), 0);
    EXPECT_EQ(mkdir("work", 0700), 0);
    EXPECT_EQ(chdir("work"), 0);
    return program;
}

TEST(InstallationTest, WithoutDataHereTheInstalledTablesAreUsed)
{
    ScopedWorkDir dir(false);
    const std::string program = installCompare(dir);
    // Nucleotides count from 0: 0-8, 1-7 and 2-6 are the three G-C pairs around the loop AAU, and
    // the model compared with itself recovers all 3.
    dir.write("work/hairpin.pdb", coarseGrainedPdb(pairedChain("GGGAAUCCC", {{0, 8}, {1, 7}, {2, 6}})));
    const ProgramResult installed = runProgram(program, {"hairpin.pdb", "hairpin.pdb"});
    EXPECT_EQ(installed.exitStatus, 0) << installed.err;
    EXPECT_EQ(installed.err, "no directory 'data' here: using the installed tables of " + dir.path() +
                                 "/prefix/bin/../share/marlune/data\n");
    EXPECT_NE(installed.out.find("pairs_recovered 3\n"), std::string::npos) << installed.out;

    // A data directory in the working directory wins, even an empty one.
    ASSERT_EQ(mkdir("data", 0700), 0);
    const ProgramResult local = runProgram(program, {"hairpin.pdb", "hairpin.pdb"});
    EXPECT_EQ(local.exitStatus, 1);
    EXPECT_EQ(local.err, "error opening file ./data/ellipsoids_for_SS_3.data\n");
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
}

}  // namespace
