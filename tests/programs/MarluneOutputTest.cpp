#include "files/TrajectoryReader.h"
#include "support/TestSupport.h"

#include <gmock/gmock-matchers.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const SEQUENCE = "GGGCGCAAGCCUUCGGGCGCCC\n";

// A long run started in the background, its messages dropped; killed with
// SIGKILL when the object goes, unless already stopped.
class BackgroundRun {
public:
    explicit BackgroundRun(const std::vector<std::string>& args)
    {
        pid = fork();
        if (pid == 0) {
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, 0);
            dup2(devNull, 1);
            dup2(devNull, 2);
            std::vector<char*> argv = {const_cast<char*>(MARLUNE_BINARY)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(MARLUNE_BINARY, argv.data());
            _exit(127);
        }
    }
    ~BackgroundRun() { kill(); }

    void kill()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
};

// Waits up to a minute until the file holds at least `frames` frame headers.
bool waitForFrames(const std::string& path, int frames)
{
    for (int tries = 0; tries < 600; ++tries) {
        int headers = 0;
        for (const std::string& line : linesOf(readFile(path)))
            headers += !line.empty() && line[0] != ' ';
        if (headers >= frames)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Every frame of the trajectory holds the whole structure, and the frames
// are numbered 1, 2, 3, ... in one sequence.
void expectOneWholeRun(const std::string& path)
{
    std::vector<Tframe> frames;
    testing::internal::CaptureStderr();
    const int count = read_trafl_wo_bonds(frames, path.c_str());
    testing::internal::GetCapturedStderr();
    ASSERT_GT(count, 0);
    for (const Tframe& frame : frames)
        EXPECT_EQ(frame.nAtoms, 5 * 22);
    int number = 0;
    for (const std::string& line : linesOf(readFile(path))) {
        if (!line.empty() && line[0] != ' ') {
            EXPECT_EQ(std::stoi(line), ++number) << line;
        }
    }
}

class MarluneOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("hairpin.seq", SEQUENCE);
        dir.write("fast.config", "TRA_WRITE_IN_EVERY_N_ITERATIONS 1\n");
    }
    ScopedWorkDir dir;
};

// Two runs with the same output name used to splice one trajectory, both
// ending with status 0: the second now stops before it writes anything,
// whichever way it comes to the name.
TEST_F(MarluneOutputTest, ASecondRunOnTheSameOutputStopsBeforeWriting)
{
    BackgroundRun first({"-s", "hairpin.seq", "-c", "fast.config", "-n", "100000000", "-R", "1"});
    ASSERT_TRUE(waitForFrames("hairpin.seq.trafl", 3));
    const std::vector<std::vector<std::string>> seconds = {
        {"-s", "hairpin.seq", "-c", "fast.config", "-n", "5", "-R", "2"},
        {"-s", "hairpin.seq", "-o", "hairpin.seq", "-n", "5", "-R", "2"},
        {"-s", "hairpin.seq", "-o", "./hairpin.seq", "-n", "5", "-R", "2"},
    };
    for (const auto& args : seconds) {
        const ProgramResult second = runProgram(MARLUNE_BINARY, args);
        EXPECT_EQ(second.exitStatus, 1);
        EXPECT_THAT(second.err, ::testing::EndsWith("output file ./hairpin.seq.trafl is in use by another run: give "
                                                    "this run another output name (-o)\n"));
    }
    first.kill();
    expectOneWholeRun("hairpin.seq.trafl");
}

// A run killed at any moment leaves whole frames, at most the last one torn,
// and the reader keeps every whole one.
TEST_F(MarluneOutputTest, AKilledRunLeavesWholeFrames)
{
    BackgroundRun run({"-s", "hairpin.seq", "-c", "fast.config", "-n", "100000000", "-R", "1", "-o", "killed"});
    ASSERT_TRUE(waitForFrames("killed.trafl", 20));
    run.kill();
    expectOneWholeRun("killed.trafl");
}

// An -o with a folder writes into that folder (it used to drop the folder, so
// that -o a/x and -o b/x both wrote ./x.trafl); a folder that cannot be
// written ends the run with a message and status 1.
TEST_F(MarluneOutputTest, OutputNamesWithAFolderWriteIntoIt)
{
    ASSERT_EQ(mkdir("a", 0755), 0);
    ASSERT_EQ(mkdir("b", 0755), 0);
    for (const char* name : {"a/x", "b/x"}) {
        const ProgramResult run = runProgram(MARLUNE_BINARY, {"-s", "hairpin.seq", "-o", name, "-n", "3", "-R", "1"});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_TRUE(fileExists(std::string(name) + ".trafl"));
        EXPECT_TRUE(fileExists(std::string(name) + "-000001.pdb"));
    }
    EXPECT_FALSE(fileExists("x.trafl"));
    EXPECT_EQ(readFile("a/x.trafl"), readFile("b/x.trafl"));

    for (const char* name : {"/proc/x", "missing/x"}) {
        const ProgramResult run = runProgram(MARLUNE_BINARY, {"-s", "hairpin.seq", "-o", name, "-n", "3", "-R", "1"});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_THAT(run.err, ::testing::HasSubstr(std::string("cannot create file ") + name + ".trafl: "));
        EXPECT_FALSE(fileExists("x.trafl"));
    }
}

// A run on a full file system (here a file size limit of 16 kB: each PDB
// file fits, the trajectory outgrows it) ends with status 1 and the message
// of the file that did not fit; no file is left incomplete: the trajectory
// ends with its last whole frame, and no PDB or detected-structure file is
// there in part or under another name.
TEST_F(MarluneOutputTest, AFullDiskEndsTheRunAndLeavesNoIncompleteFile)
{
    dir.write("run.config", "NUMBER_OF_ITERATIONS 200\nTRA_WRITE_IN_EVERY_N_ITERATIONS 10\n");
    const ProgramResult run = runProgram(
        "/bin/bash", {"-c", "set -o pipefail; (trap '' XFSZ; ulimit -f 16; exec \"$0\" \"$@\") 2>&1 | cat >&2",
                      MARLUNE_BINARY, "-s", "hairpin.seq", "-c", "run.config", "-R", "1", "-E", "2", "-l"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.err, ::testing::ContainsRegex("error writing file \\./hairpin\\.seq_0[12]\\.trafl\n$"));
    for (const std::string& name : listDirectory(".")) {
        EXPECT_EQ(name.find(".partial-"), std::string::npos) << name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdb") == 0) {
            EXPECT_THAT(readFile(name), ::testing::EndsWith("END   \n")) << name;
        }
    }
    for (const char* name : {"hairpin.seq_01.trafl", "hairpin.seq_02.trafl"}) {
        const std::string trajectory = readFile(name);
        ASSERT_GT(trajectory.size(), 8000u) << name;
        EXPECT_EQ(trajectory.back(), '\n') << name;
        expectOneWholeRun(name);
    }
}

}  // namespace
