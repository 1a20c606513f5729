#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Every file a run wrote into the working directory, by name, and what the
// run printed.
struct RunOutput {
    std::map<std::string, std::string> files;
    std::string err;
};

RunOutput replicaRun(const std::string& threads)
{
    ScopedWorkDir dir;
    dir.write("hp.seq", readFile(std::string(MARLUNE_EXAMPLES_DIR) + "/hairpin.seq"));
    const ProgramResult result = runProgram(
        MARLUNE_BINARY, {"-s", "hp.seq", "-E", "5", "-n", "300", "-R", "11", "-l", "-o", "x", "-T", threads});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    RunOutput output;
    output.err = result.err;
    for (const std::string& name : listDirectory("."))
        if (name != "data" && name != "hp.seq")
            output.files[name] = readFile(name);
    return output;
}

TEST(MarluneReplicaThreadsTest, AnyThreadCountWritesTheSameBytes)
{
    const RunOutput oneThread = replicaRun("1");
    // Five replicas, each with a trajectory, bonds, and a PDB and detected
    // structure for each of the 31 frames, and the run's summary.
    ASSERT_EQ(oneThread.files.size(), 5u * (2 + 2 * 31) + 1);
    for (const char* threads : {"2", "3"}) {
        SCOPED_TRACE(std::string(threads) + " threads");
        const RunOutput run = replicaRun(threads);
        ASSERT_EQ(run.files.size(), oneThread.files.size());
        for (const auto& [name, bytes] : oneThread.files)
            EXPECT_TRUE(run.files.at(name) == bytes) << name;
        EXPECT_EQ(run.err, oneThread.err);
    }
}

}  // namespace
