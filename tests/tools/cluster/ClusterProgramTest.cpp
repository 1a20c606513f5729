/*
 * Runs the simulator and then the clustering program as real processes in a scratch directory and
 * judges them by exit status, printed text and files left behind. The fixture's SetUp makes two
 * short trajectories and a template before each of its tests, so the clustering runs read what the
 * simulator itself wrote. The option test needs no trajectories and uses a bare work directory
 * instead.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Splits at each tab and keeps empty fields, so a line with n tabs gives n + 1 fields: "a", tab,
// tab, "b" gives "a", "" and "b". The table test relies on this to find 8 columns even if one of
// them is empty.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Two replicas of a short run: run_01.trafl and run_02.trafl with the
// template run_01-000001.pdb.
class ClusterProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 15 bases at 5 atoms each give the 75 template atoms named in the refusal message below.
        // 60 iterations written every 5 would be 12 frames; the table test counts 13 per
        // trajectory.
        dir.write("run.seq", "GGGCGCAAAGCGCCC\n");
        dir.write("run.config", "NUMBER_OF_ITERATIONS 60\nTRA_WRITE_IN_EVERY_N_ITERATIONS 5\n");
        const ProgramResult run =
            runProgram(MARLUNE_BINARY, {"-s", "run.seq", "-o", "run", "-c", "run.config", "-R", "4", "-E", "2"});
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // trajectories.
        ASSERT_EQ(run.exitStatus, 0) << run.err;
    }

    ScopedWorkDir dir;
};

TEST_F(ClusterProgramTest, TheLargestClustersGetATableLineAndAModel)
{
    const ProgramResult result = runProgram(MARLUNE_CLUSTER_BINARY, {"-c", "4", "-k", "100", "-n", "run_01-000001.pdb",
                                                                     "run_01-000001.pdb", "run_01.trafl", "run_02.trafl"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(readFile("cluster.clusters"), result.out);
    const std::vector<std::string> lines = linesOf(result.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "cluster\tsize\tlowest_energy\ttrajectory\tframe\trmsd_to_lowest\trmsd_to_native\tmodel");

    int frames = 0;
    int atLowest = 0;
    // Larger than any possible cluster size, so the first row passes; after that each size may
    // equal the one before but not exceed it.
    double previousSize = 1e9;
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const std::vector<std::string> f = fieldsOf(lines[i]);
        ASSERT_EQ(f.size(), 8u);
        EXPECT_EQ(std::stoi(f[0]), static_cast<int>(i));
        EXPECT_LE(std::stoi(f[1]), previousSize);
        previousSize = std::stoi(f[1]);
        frames += std::stoi(f[1]);
        // Compares the printed text, so a row counts only when its RMSD rounds to 0.000.
        atLowest += f[5] == "0.000";
        EXPECT_TRUE(f[3] == "run_01.trafl" || f[3] == "run_02.trafl");
        // The model is the frame written with the simulator's writer and its energy.
        char name[64];
        // Cluster 1 with frame 7 gives cluster_01-000007.pdb.
        std::snprintf(name, sizeof(name), "cluster_%02zu-%06d.pdb", i, std::stoi(f[4]));
        EXPECT_EQ(f[7], name);
        EXPECT_EQ(linesOf(readFile(name))[0], "REMARK    E = " + f[2]);
    }
    // Every frame of both trajectories (13 each) is in one listed cluster;
    // the overall lowest frame lies in one of them.
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(atLowest, 1);
}

TEST_F(ClusterProgramTest, TrajectoriesOfAnotherSystemAreRefused)
{
    // One base fewer than run.seq: 14 * 5 = 70 atoms against 75. Without -o the trajectory is
    // named after the sequence file, hence short.seq.trafl.
    dir.write("short.seq", "GGGCGCAAAGCGCC\n");
    const ProgramResult run = runProgram(MARLUNE_BINARY, {"-s", "short.seq", "-c", "run.config", "-R", "4"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ProgramResult result =
        runProgram(MARLUNE_CLUSTER_BINARY, {"run_01-000001.pdb", "run_01.trafl", "short.seq.trafl"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("frame 1 of trajectory short.seq.trafl holds 70 atom positions, but the template "
                              "run_01-000001.pdb has 75 (5 per nucleotide): the trajectory was not written for this "
                              "template\n"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fileExists("cluster.clusters"));
}

TEST(ClusterOptionsTest, MisuseShowsTheUsage)
{
    ScopedWorkDir dir;
    // The first element spells out its type because bare braced lists alone would not let the loop
    // deduce one.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"only.pdb"}, {"-c", "0", "a", "b"},
                                                  {"-k", "x", "a", "b"}, {"-f", "xyz", "a", "b"}, {"-q", "a", "b"}}) {
        const ProgramResult result = runProgram(MARLUNE_CLUSTER_BINARY, args);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_NE(result.err.find("usage: Marlune_cluster"), std::string::npos) << result.err;
    }
    const ProgramResult help = runProgram(MARLUNE_CLUSTER_BINARY, {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(help.out.rfind("usage: Marlune_cluster", 0), 0u);
}

}  // namespace
