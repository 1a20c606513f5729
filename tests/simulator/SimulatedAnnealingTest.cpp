/*
 * Runs simulated annealing on an 11-nucleotide sequence and checks the cooling, the run length,
 * the frames and files written, the seed, and the settings that end the program. The tests build
 * an InputParam with param(), and setSimulationParam reads the files it names, then sets up the
 * structure and the settings. Only then can makeSimulation cool the structure step by step,
 * writing trajectory frames on the way. The results are read from the object's fields, from
 * captured output and from the files in the working directory.
 */
#include "SimulatedAnnealing.h"
#include "WallClock.h"

#include "restraints/RNAStructureWithRestraints.h"

#include "RunFiles.h"
#include "core/structure/LiteralPattern.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SimulatedAnnealingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        dir.write("hp.seq", "GGGCGCAAGCC\n");
    }

    // The record of "-s hp.seq -R 7", with -n when iterations is not negative
    // and "-c run.config" holding config when config is not empty.
    static InputParam param(const ScopedWorkDir& workDir, long iterations, const std::string& config = "")
    {
        InputParam p;
        p.inputFileName = "hp.seq";
        p.numberOfIterations = iterations;
        p.randomSeed = 7;
        if (!config.empty()) {
            workDir.write("run.config", config + "\n");
            p.configFileName = "run.config";
        }
        return p;
    }
    // For tests that stay in the fixture's directory. The static overload takes another one, which
    // a test with a directory for each case needs.
    InputParam param(long iterations, const std::string& config = "") const { return param(dir, iterations, config); }

    ScopedWorkDir dir;
};

// The order matters: makeSimulation works on the structure and settings that setSimulationParam
// prepares.
void run(SimulatedAnnealing& annealing, const InputParam& p)
{
    annealing.setSimulationParam(p);
    annealing.makeSimulation();
}

TEST_F(SimulatedAnnealingTest, TemperatureFallsLinearlyFromFrameToFrame)
{
    SimulatedAnnealing annealing;
    run(annealing, param(100, "INIT_TEMP 1.0\nFINAL_TEMP 0.5\n"));
    // The step is (0.5 - 1.0) / 100. It is added once per iteration, so the final temperature
    // carries rounding errors and is compared with a tolerance.
    EXPECT_DOUBLE_EQ(annealing.tempStep, -0.005);
    EXPECT_NEAR(annealing.structure->temperature, 0.5, 1e-12);

    // Iteration i runs at 1.0 - 0.005 (i - 1); frames follow iterations 10, 20, ...
    const std::vector<FrameHeader> frames = frameHeaders("hp.seq.trafl");
    // 100 iterations with a frame after every 10 give 10 frames, and the initial structure gives
    // one more.
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames[0].temperature, 1.0);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(frames[k].frame, k + 1);
        EXPECT_EQ(frames[k].replica, 1);
        // Frame k follows iteration 10k, which ran before its own step was added: for k = 1 nine
        // steps have been taken, and 1.0 - 0.005 * 9 = 0.955.
        EXPECT_NEAR(frames[k].temperature, 1.0 - 0.005 * (10 * k - 1), 1e-6) << k;
        // Without restraints both energies are the same number.
        EXPECT_EQ(frames[k].energy, frames[k].energyWithoutRestraints);
    }
    EXPECT_NEAR(frames[1].temperature, 0.955, 1e-9);
    EXPECT_NEAR(frames[2].temperature, 0.905, 1e-9);
}

TEST_F(SimulatedAnnealingTest, RunLengthAndFramesFollowCommandLineAndConfiguration)
{
    // The command line wins over the configuration file: 10 against 30 gives 10 iterations and two
    // frames. Five iterations end before the first frame is due at 10, so only the initial one is
    // there. Twelve with a frame every 4 give 3 + 1 = 4.
    const struct {
        long commandLine;  // -1: no -n
        const char* config;
        bool pdbList;
        long iterations;
        size_t frames;
        std::vector<std::string> pdbFiles;
    } cases[] = {
        {-1, "", false, 0, 1, {"hp.seq-000001.pdb"}},
        {5, "", false, 5, 1, {"hp.seq-000001.pdb"}},
        {-1, "NUMBER_OF_ITERATIONS 30", false, 30, 4, {"hp.seq-000001.pdb"}},
        {10, "NUMBER_OF_ITERATIONS 30", false, 10, 2, {"hp.seq-000001.pdb"}},
        {12, "TRA_WRITE_IN_EVERY_N_ITERATIONS 4", true, 12, 4,
         {"hp.seq-000001.pdb", "hp.seq-000002.pdb", "hp.seq-000003.pdb", "hp.seq-000004.pdb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.commandLine) + " " + c.config);
        // A directory for each case keeps the pdb files of earlier cases out of the listing. It is
        // declared before annealing, so the run ends and lets go of its files first.
        ScopedWorkDir caseDir;
        caseDir.write("hp.seq", "GGGCGCAAGCC\n");
        InputParam p = param(caseDir, c.commandLine, c.config);
        p.pdbListFlag = c.pdbList;
        SimulatedAnnealing annealing;
        run(annealing, p);
        EXPECT_EQ(annealing.settings.numberOfIterations, c.iterations);
        EXPECT_EQ(frameHeaders("hp.seq.trafl").size(), c.frames);
        std::vector<std::string> pdbFiles;
        // The length is checked first because size() - 4 is unsigned and would wrap around for a
        // shorter name.
        for (const std::string& name : listDirectory("."))
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdb") == 0)
                pdbFiles.push_back(name);
        EXPECT_EQ(pdbFiles, c.pdbFiles);
        // The detected secondary structure is written for the initial structure only.
        EXPECT_TRUE(fileExists("hp.seq-000001.ss_detected"));
        EXPECT_FALSE(fileExists("hp.seq-000002.ss_detected"));
    }
}

TEST_F(SimulatedAnnealingTest, SummaryOnlyAfterIterations)
{
    for (const long iterations : {0L, 20L}) {
        SimulatedAnnealing annealing;
        // Comes before the capture, so that only the output of makeSimulation is examined.
        annealing.setSimulationParam(param(iterations));
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        annealing.makeSimulation();
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Position 0 means that stdout begins with this text; merely containing it is not enough.
        EXPECT_EQ(out.find("\n Time of doing " + std::to_string(iterations) + " iterations:  "), 0u) << out;
        EXPECT_NE(err.find("\ncurrent chain energy: "), std::string::npos);
        const size_t summary = err.find("numberOfNucleotides: 11\ninitial temperature kT: 0.950000\n");
        // The energy is printed in both cases, the summary only after a run that had iterations.
        EXPECT_EQ(summary != std::string::npos, iterations != 0) << err;
    }
}

TEST_F(SimulatedAnnealingTest, SeedComesFromTheClockWithoutR)
{
    {
        // A run holds its output files until it ends: the next one below
        // writes under the same name.
        SimulatedAnnealing annealing;
        InputParam p = param(0);
        p.randomSeed = 0;
        // The exact seed cannot be foretold, so readings just before and after the call enclose
        // it; the upper bound allows up to 999 above the seconds.
        const WallClock before = WallClock::now();
        annealing.setSimulationParam(p);
        const WallClock after = WallClock::now();
        EXPECT_GE(annealing.structure->seed, static_cast<uint64_t>(before.seconds));
        EXPECT_LE(annealing.structure->seed, static_cast<uint64_t>(after.seconds + 999));
    }

    SimulatedAnnealing seeded;
    seeded.setSimulationParam(param(0));
    EXPECT_EQ(seeded.structure->seed, 7u);
}

TEST_F(SimulatedAnnealingTest, DefaultLengthIsFourMillionIterationsPerNucleotide)
{
    SimulatedAnnealing annealing;
    InputParam p = param(0);
    annealing.setSimulationParam(p);
    // 11 nucleotides * 4000000 = 44000000, although p itself holds the count 0. With mOptionFlag
    // set it is a tenth of that. The length comes from the structure, so setSimulationParam has to
    // run first.
    EXPECT_EQ(annealing.getNumberOfIterations(p), 44000000L);
    p.mOptionFlag = 1;
    EXPECT_EQ(annealing.getNumberOfIterations(p), 4400000L);
}

TEST_F(SimulatedAnnealingTest, SettingsThatCannotRunEndTheProgram)
{
    const struct {
        const char* config;
        const char* message;
    } cases[] = {
        {"INIT_TEMP 0", "initial temperature (initTemp) has to be greater than 0, now initTemp is  0.000\n"},
        {"INIT_TEMP -2", "initial temperature (initTemp) has to be greater than 0, now initTemp is -2.000\n"},
        {"FINAL_TEMP -1", "final temperature (finalTemp) has to be greater than 0, now initTemp is -1.000\n"},
        {"NUMBER_OF_ITERATIONS -5", "number of iterations (numberOfIterations) cannot be negative number, now is -5\n"},
        {"TRA_WRITE_IN_EVERY_N_ITERATIONS 0",
         "variable traWriteInEveryNIterations has to be positive int number, now is 0\n"},
    };
    for (const auto& c : cases) {
        SimulatedAnnealing annealing;
        const InputParam p = param(-1, c.config);
        // The exit takes place in a child process, so the test carries on with the next case. The
        // pattern is tied to the end of stderr: no further message may follow the first refusal.
        EXPECT_EXIT(annealing.setSimulationParam(p), ::testing::ExitedWithCode(1),
                    literalPattern(".reading parameteres\n" + std::string(c.message)) + "$")
            << c.config;
    }
}

TEST_F(SimulatedAnnealingTest, RestraintSecondaryStructureAndDyeFilesCallForTheStructureWithRestraints)
{
    dir.write("hp.restraints", "SLOPE\tA/1/P\tA/11/P\t1.0\t2.0\t1.0\n");
    // One character for each of the 11 nucleotides: three pairs around a loop of five.
    dir.write("hp.ss", "(((.....)))\n");
    dir.write("hp.dye", "");
    const struct {
        const char* InputParam::*field;
        const char* file;
    } cases[] = {{&InputParam::restraintsFileName, "hp.restraints"},
                 {&InputParam::secondStrcFileName, "hp.ss"},
                 {&InputParam::dyeRestraintsFileName, "hp.dye"},
                 {nullptr, nullptr}};
    for (const auto& c : cases) {
        InputParam p = param(0);
        // The last row has a null pointer to member, which tests false: no file is named, and the
        // plain structure is expected.
        if (c.field)
            p.*c.field = c.file;
        SimulatedAnnealing annealing;
        annealing.setSimulationParam(p);
        // dynamic_cast gives a null pointer when the structure is not of the restrained type, so
        // the same line checks both outcomes.
        EXPECT_EQ(dynamic_cast<RNAStructureWithRestraints*>(annealing.structure.get()) != nullptr, c.field != nullptr)
            << (c.file ? c.file : "no restraint file");
    }
}

}  // namespace
