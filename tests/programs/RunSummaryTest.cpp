// The end of a run names its lowest-energy frame, with its energy and its
// detected secondary structure, in <base>.lowest and on standard output.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One frame as its trajectory header gives it. The file name carries a leading "./", the form in
// which the summary prints it.
struct Lowest {
    std::string file;
    int frame = 0;
    double energy = 0.0;
    double plainEnergy = 0.0;
};

// The lowest frame of the trajectories by the first header energy.
Lowest lowestOf(const std::vector<std::string>& trajectories)
{
    Lowest lowest;
    for (const std::string& name : trajectories) {
        const std::vector<std::string> lines = linesOf(readFile(name));
        // A frame takes two lines and only the first, the header, is read here; hence the step of
        // 2.
        for (size_t i = 0; i < lines.size(); i += 2) {
            int frame = 0, replica = 0;
            double energy = 0.0, plain = 0.0, temperature = 0.0;
            EXPECT_EQ(std::sscanf(lines[i].c_str(), "%d %d %lf %lf %lf", &frame, &replica, &energy, &plain,
                                  &temperature),
                      5);
            // The empty file name marks that no frame has been taken yet. Without that test a
            // first frame with energy 5.0 would lose to the initial 0.0. The strict comparison
            // keeps the earlier frame on a tie, in the order of the list.
            if (lowest.file.empty() || energy < lowest.energy)
                lowest = {"./" + name, frame, energy, plain};
        }
    }
    return lowest;
}

std::string expectedSummary(const Lowest& lowest)
{
    char text[512];
    // Only the four lines before the bracket line are built, so the result is compared as the
    // beginning of the summary. The number formats must match the program's own.
    std::snprintf(text, sizeof(text),
                  "lowest-energy frame: %d of %s\nenergy: %lf\nenergy without restraints: %lf\n"
                  "detected secondary structure:\n",
                  lowest.frame, lowest.file.c_str(), lowest.energy, lowest.plainEnergy);
    return text;
}

// Runs the simulator with the common options plus args, finds the lowest frame independently from
// the trajectories, and then has the converter detect that frame's structure for comparison. The
// trajectories must name every file the run writes, or a lower frame could be overlooked.
void runAndCheck(const std::vector<std::string>& args, const std::vector<std::string>& trajectories)
{
    ScopedWorkDir dir;
    dir.write("hp.seq", "GGGCGCAAGCCUUCGGGCGCCC\n");
    dir.write("hp.ss", "(((((((....)))))))...\n");
    dir.write("hp.config", "NUMBER_OF_ITERATIONS 200\nTRA_WRITE_IN_EVERY_N_ITERATIONS 20\n");
    std::vector<std::string> all = {"-s", "hp.seq", "-o", "hp", "-c", "hp.config", "-R", "3"};
    all.insert(all.end(), args.begin(), args.end());
    const ProgramResult result = runProgram(MARLUNE_BINARY, all);
    ASSERT_EQ(result.exitStatus, 0) << result.err;

    const Lowest lowest = lowestOf(trajectories);
    const std::string summary = readFile("hp.lowest");
    SCOPED_TRACE(summary);
    ASSERT_EQ(summary.rfind(expectedSummary(lowest), 0), 0u);
    // One bracket line of the 22 nucleotides, as the converter's .ss_detected file of the frame holds it.
    const std::vector<std::string> lines = linesOf(summary);
    // Four fixed lines and the bracket line; lines[4] below relies on this count.
    ASSERT_EQ(lines.size(), 5u);
    // "./hp_02.trafl" loses its first 2 characters, then the 6 of ".trafl", which leaves hp_02 as
    // the base of the replica's template and converted files.
    const std::string trajectory = lowest.file.substr(2);
    const std::string base = trajectory.substr(0, trajectory.size() - 6);
    const ProgramResult converted = runProgram(
        MARLUNE_CONVERTER_BINARY, {base + "-000001.pdb", trajectory, std::to_string(lowest.frame)});
    ASSERT_EQ(converted.exitStatus, 0) << converted.err;
    char frame[16];
    // Frame numbers are padded to six digits in file names, so frame 7 gives "-000007".
    std::snprintf(frame, sizeof(frame), "-%06d", lowest.frame);
    EXPECT_EQ(readFile(base + frame + ".ss_detected"), lines[4] + "\n\n");
    // The run's time line, then the summary, close standard output.
    EXPECT_NE(result.out.find(" seconds\n\n\n" + summary), std::string::npos) << result.out;
}

TEST(RunSummaryTest, AnnealingNamesItsLowestFrame) { runAndCheck({}, {"hp.trafl"}); }

TEST(RunSummaryTest, ReplicaExchangeNamesTheLowestFrameOfAllReplicas)
{
    // Each of the three replicas has its own trajectory, and the lowest frame may be in any of
    // them.
    runAndCheck({"-E", "3"}, {"hp_01.trafl", "hp_02.trafl", "hp_03.trafl"});
}

TEST(RunSummaryTest, RestrainedRunsCompareFramesWithTheirRestraintEnergy)
{
    // The first header energy decides the choice; the second one, without restraints, is only
    // reported.
    runAndCheck({"-S", "hp.ss"}, {"hp.trafl"});
}

}  // namespace
