/*
 * Checks the temperature ladder, the exchanges between neighbouring levels, the output files and
 * the seeds of a replica exchange run on a short sequence. A level is a fixed temperature; a
 * replica keeps its number, seed and files while it moves between levels and takes on their
 * temperatures. The tests build an InputParam and pass it to setSimulationParam, which has to come
 * before levels or replicas are used. After that they either set energies by hand and call
 * exchangeReplicas, or run makeSimulation and read the trajectories back.
 */
#include "ReplicaExchangeMethod.h"

#include "RunFiles.h"
#include "RunSeed.h"
#include "core/structure/LiteralPattern.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class ReplicaExchangeMethodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In this style the child process starts the test binary afresh instead of carrying on
        // from a bare fork, which is unreliable once a process has several threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        dir.write("hp.seq", "GGGCGCAAGCC\n");
    }

    // "-s hp.seq -o x -R 7 -E replicas", with -n when iterations is not
    // negative and a configuration file when config is not empty.
    InputParam param(int replicas, long iterations, const std::string& config = "") const
    {
        InputParam p;
        p.inputFileName = "hp.seq";
        p.outputFileName = "x";
        // A negative count leaves the run length to NUMBER_OF_ITERATIONS in the configuration
        // file.
        p.numberOfIterations = iterations;
        p.numberOfReplicas = replicas;
        p.randomSeed = 7;
        if (!config.empty()) {
            dir.write("run.config", config + "\n");
            p.configFileName = "run.config";
        }
        return p;
    }

    // Settings that cannot run end the program in here: too many replicas in the constructor, a
    // bad temperature range in setSimulationParam. The death tests therefore wrap this whole call.
    std::unique_ptr<ReplicaExchangeMethod> setUp(const InputParam& p) const
    {
        auto exchange = std::make_unique<ReplicaExchangeMethod>(p.numberOfReplicas);
        exchange->setSimulationParam(p);
        return exchange;
    }

    // GoogleTest builds a new fixture for each test, so each one starts with a directory of its
    // own.
    ScopedWorkDir dir;
};

// Element k is the number, counted from 1, of the replica at level k, with the coldest level
// first. It works only when this process holds all replicas, since atLevel gives nullptr for one
// held elsewhere.
std::vector<int> replicaNumbersByLevel(const ReplicaExchangeMethod& exchange)
{
    std::vector<int> numbers;
    for (int level = 0; level < exchange.numberOfReplicas; ++level)
        numbers.push_back(exchange.atLevel(level)->structure->replicaNumber);
    return numbers;
}

// The invariant that each exchange must keep: the replica at a level carries exactly that level's
// temperature, without any rounding difference.
void expectLevelTemperatures(const ReplicaExchangeMethod& exchange)
{
    for (int level = 0; level < exchange.numberOfReplicas; ++level)
        EXPECT_EQ(exchange.atLevel(level)->structure->temperature, exchange.levelTemperatures[level]) << level;
}

// The energies go to the replicas that stand at the levels now. They move along with them, so
// after an exchange energies[k] need no longer be the energy at level k.
void setEnergiesByLevel(ReplicaExchangeMethod& exchange, const std::vector<double>& energies)
{
    for (size_t level = 0; level < energies.size(); ++level)
        exchange.atLevel(static_cast<int>(level))->structure->energy = energies[level];
}

TEST_F(ReplicaExchangeMethodTest, LevelsSpreadLinearlyFromFinalToInitialTemperature)
{
    // Level k lies at final + k * (init - final) / (replicas - 1). Four replicas from 0.6 to 1.2
    // are 0.6 / 3 = 0.2 apart, which puts level 2 at 1.0.
    const struct {
        int replicas;
        const char* config;
        std::vector<double> levels;
    } cases[] = {
        {2, "", {0.5, 0.95}},
        {4, "INIT_TEMP 1.2 FINAL_TEMP 0.6", {0.6, 0.8, 1.0, 1.2}},
    };
    for (const auto& c : cases) {
        InputParam p = param(c.replicas, 0, c.config);
        p.numberOfThreads = 3;
        const auto exchange = setUp(p);
        // Three threads are asked for, but two replicas can keep only two busy.
        EXPECT_EQ(exchange->threadCount(), std::min(3, c.replicas));
        ASSERT_EQ(exchange->levelTemperatures.size(), c.levels.size());
        for (int level = 0; level < c.replicas; ++level) {
            EXPECT_NEAR(exchange->levelTemperatures[level], c.levels[level], 1e-12);
            const RNAStructure& s = *exchange->atLevel(level)->structure;
            EXPECT_EQ(s.replicaNumber, level + 1);
            EXPECT_EQ(std::string(s.outputBasename), "./x_0" + std::to_string(level + 1));
            // Unlike in annealing, the temperature stays put between exchanges.
            EXPECT_EQ(exchange->atLevel(level)->tempStep, 0.0);
        }
        expectLevelTemperatures(*exchange);
    }
}

TEST_F(ReplicaExchangeMethodTest, CyclesAlternateBetweenOddAndEvenLevelPairs)
{
    const auto exchange = setUp(param(3, 0));
    // Equal energies always exchange: the first cycle pairs levels 2 and 3
    // (counted from 1), the next levels 1 and 2.
    setEnergiesByLevel(*exchange, {-5.0, -5.0, -5.0});
    // Counted from 0, the argument 1 starts the pairs at level 1, so level 0 sits out. The
    // argument 0 starts them at level 0, and level 2 is left without a partner: {1, 3, 2} becomes
    // {3, 1, 2}.
    exchange->exchangeReplicas(1);
    EXPECT_EQ(replicaNumbersByLevel(*exchange), (std::vector<int>{1, 3, 2}));
    expectLevelTemperatures(*exchange);
    exchange->exchangeReplicas(0);
    EXPECT_EQ(replicaNumbersByLevel(*exchange), (std::vector<int>{3, 1, 2}));
    expectLevelTemperatures(*exchange);

    // A hotter level far higher in energy never takes the colder replica.
    setEnergiesByLevel(*exchange, {0.0, 1e6, 2e6});
    // The levels are 0.5, 0.725 and 0.95. For the lowest pair the exponent is (1 / 0.5 - 1 /
    // 0.725) * 1e6, about 620000, and exp of its negative is 0 in a double: no draw can fall below
    // it, so the test does not depend on the generator's state.
    exchange->exchangeReplicas(0);
    exchange->exchangeReplicas(1);
    EXPECT_EQ(replicaNumbersByLevel(*exchange), (std::vector<int>{3, 1, 2}));
}

TEST_F(ReplicaExchangeMethodTest, UphillExchangeDrawsFromTheProcessWideGenerator)
{
    const auto exchange = setUp(param(2, 0));
    // With levels 0.5 and 0.95 this is 2 - 1.0526 = 0.9474. The upper energy becomes 0.6931 /
    // 0.9474 = 0.7316, and the product of both is ln 2 again, so the chance of an exchange is
    // exp(-ln 2) = 1/2.
    const double inverseTemperatures = 1.0 / exchange->levelTemperatures[0] - 1.0 / exchange->levelTemperatures[1];
    int exchanges = 0;
    for (long seed = 1; seed <= 12; ++seed) {
        // Delta = ln 2: the exchange happens when the draw is below 1/2.
        setEnergiesByLevel(*exchange, {0.0, std::log(2.0) / inverseTemperatures});
        // The first seeding foretells the draw, the second rewinds the generator so that
        // exchangeReplicas meets the same one. This holds only while the exchange takes its first
        // drand48 value for this decision.
        srand48(seed);
        const bool expected = 0.5 > drand48();
        srand48(seed);
        // The order is not reset between seeds, so an exchange shows only against the order just
        // before it.
        const std::vector<int> before = replicaNumbersByLevel(*exchange);
        exchange->exchangeReplicas(0);
        const bool exchanged = replicaNumbersByLevel(*exchange) != before;
        EXPECT_EQ(exchanged, expected) << seed;
        exchanges += exchanged;
    }
    // Makes sure that the seeds cover both outcomes; otherwise the comparison above could pass for
    // code that never or always exchanges.
    EXPECT_GT(exchanges, 0);
    EXPECT_LT(exchanges, 12);
}

TEST_F(ReplicaExchangeMethodTest, IterationsAreRoundedUpToWholeCycles)
{
    const auto exchange = setUp(param(2, -1, "NUMBER_OF_ITERATIONS 25"));
    EXPECT_EQ(exchange->numberOfIterations, 25);
    exchange->makeSimulation();
    for (const char* path : {"x_01.trafl", "x_02.trafl"}) {
        const std::vector<FrameHeader> frames = frameHeaders(path);
        // A cycle is 10 iterations, the default distance between frames. 25 iterations need three
        // cycles, and the initial frame makes four.
        ASSERT_EQ(frames.size(), 4u) << path;
        for (size_t k = 0; k < frames.size(); ++k) {
            EXPECT_EQ(frames[k].frame, static_cast<int>(k) + 1);
            // The character at index 3 of x_01.trafl is the replica's digit. A trajectory follows
            // its replica, whatever level that has reached.
            EXPECT_EQ(frames[k].replica, path[3] - '0');
        }
    }
    // Every frame holds the replica's temperature at that moment: a level's.
    for (const FrameHeader& frame : frameHeaders("x_01.trafl"))
        EXPECT_TRUE(frame.temperature == 0.5 || frame.temperature == 0.95) << frame.temperature;
    EXPECT_TRUE(fileExists("x_01-000001.ss_detected"));
    EXPECT_TRUE(fileExists("x_02-000001.pdb"));
    // Without the pdb list, structure files are written for the initial frame only.
    EXPECT_FALSE(fileExists("x_02-000002.pdb"));
}

TEST_F(ReplicaExchangeMethodTest, PdbListWritesStructureFilesWithEveryFrame)
{
    // Ten iterations are one cycle, so the second frame is the first one after the start.
    InputParam p = param(2, 10);
    p.pdbListFlag = 1;
    setUp(p)->makeSimulation();
    for (const char* name : {"x_01-000002.pdb", "x_01-000002.ss_detected", "x_02-000002.pdb", "x_02-000002.ss_detected"})
        EXPECT_TRUE(fileExists(name)) << name;
}

TEST_F(ReplicaExchangeMethodTest, WithoutIterationsOnlyTheInitialOutputsAreWritten)
{
    const auto exchange = setUp(param(3, 0));
    ::testing::internal::CaptureStderr();
    exchange->makeSimulation();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // With no cycle run there is neither a report of levels nor an energy summary.
    EXPECT_EQ(err.find("ended at temp. level"), std::string::npos);
    EXPECT_EQ(err.find("current chain energy"), std::string::npos);
    for (const char* path : {"x_01.trafl", "x_02.trafl", "x_03.trafl"})
        EXPECT_EQ(frameHeaders(path).size(), 1u);
}

TEST_F(ReplicaExchangeMethodTest, EveryReplicaDrawsFromASeedOfItsOwn)
{
    // Without -R (seed 0) the run seed comes from the clock; with -R 7 it is 7.
    for (const long long runSeed : {0LL, 7LL}) {
        InputParam p = param(4, 0);
        p.randomSeed = runSeed;
        const auto exchange = setUp(p);
        const auto seedOf = [&](int r) { return exchange->replicas[r]->structure->seed; };
        if (runSeed != 0) {
            EXPECT_EQ(seedOf(0), static_cast<uint64_t>(runSeed));
        }
        std::set<uint64_t> generatorSeeds;
        std::set<double> firstDraws;
        for (int r = 0; r < 4; ++r) {
            // The clock's seed is not known beforehand, so the other seeds are derived from that
            // of replica 0, which is the run seed itself.
            EXPECT_EQ(seedOf(r), static_cast<uint64_t>(replicaSeed(static_cast<long long>(seedOf(0)), r))) << r;
            // Seeds that differ only above the low 32 bits would count as equal here.
            generatorSeeds.insert(seedOf(r) & 0xFFFFFFFFu);
            firstDraws.insert(exchange->replicas[r]->structure->drawUniform());
        }
        EXPECT_EQ(generatorSeeds.size(), 4u) << runSeed;
        EXPECT_EQ(firstDraws.size(), 4u) << runSeed;
    }
}

// The second of two processes: the first holds replica 1 of 3, whose energy
// it sends as given here.
class SecondOfTwoProcesses : public ProcessGroup {
public:
    // Ranks count from 0, so 1 is the second process.
    int rank() const override { return 1; }
    int size() const override { return 2; }
    long long shareSeed(long long) const override { return 7; }
    // Fills in only the entry of the replica held elsewhere; the entries of this process's own
    // replicas stay as they were passed.
    void shareEnergies(std::vector<double>& energyByReplica) const override { energyByReplica[0] = firstEnergy; }

    double firstEnergy = 0.0;
};

TEST_F(ReplicaExchangeMethodTest, AProcessHoldsItsShareAndDecidesWithEveryEnergy)
{
    // The exchange works with this very object, as the later changes of firstEnergy take effect in
    // it. It is declared first so that it outlives the exchange.
    SecondOfTwoProcesses processes;
    InputParam p = param(3, 0);
    p.randomSeed = 0;  // the first process's seed is taken
    ReplicaExchangeMethod exchange(3, processes);
    exchange.setSimulationParam(p);
    // The vector keeps its full length and holds a null pointer for a replica of another process,
    // so an index means the same replica in every process.
    EXPECT_EQ(exchange.replicas[0], nullptr);
    EXPECT_EQ(exchange.replicas[1]->structure->seed, static_cast<uint64_t>(replicaSeed(7, 1)));
    EXPECT_FALSE(fileExists("x_01.trafl"));
    EXPECT_TRUE(fileExists("x_02.trafl"));
    EXPECT_TRUE(fileExists("x_03.trafl"));
    EXPECT_EQ(exchange.levelTemperatures[0], 0.5);

    // Levels 1 and 2 exchange on the energy of replica 1, held elsewhere.
    exchange.replicas[1]->structure->energy = -5.0;
    processes.firstEnergy = -5.0;
    exchange.exchangeReplicas(0);
    // replicaAtLevel holds indices counted from 0: replica 1 has moved down to level 0. Level 1
    // now belongs to replica 0 of the other process, so atLevel has nothing to give for it.
    EXPECT_EQ(exchange.replicaAtLevel, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(exchange.atLevel(1), nullptr);
    EXPECT_EQ(exchange.replicas[1]->structure->temperature, 0.5);
    // Replica 0 now stands at the hotter level. At 1e6 against -5 it must not return to the colder
    // one.
    processes.firstEnergy = 1e6;
    exchange.exchangeReplicas(0);
    EXPECT_EQ(exchange.replicaAtLevel, (std::vector<int>{1, 0, 2}));
}

TEST_F(ReplicaExchangeMethodTest, ReplicaCountIsLimited)
{
    EXPECT_EQ(ReplicaExchangeMethod(40).replicas.size(), 40u);
    // The constructor itself ends the program, before any parameter is set. The "$" ties the text
    // to the end of stderr, so nothing may follow it.
    EXPECT_EXIT(ReplicaExchangeMethod(41), ::testing::ExitedWithCode(1),
                literalPattern("Replica Exchange Monte Carlo Method is SWITCHED ON\n41 replicas were ordered\n\n"
                        "You ordered 41 replicas. Do you really want so many?\n"
                        "It might be not optimal or you can run out of your resources\n"
                        "If yes increase N_REPLICAS_LIMIT_WARNING (in Simulation) and recompile\n") +
                    "$");
}

TEST_F(ReplicaExchangeMethodTest, TemperatureRangeMustBeAPositiveLadder)
{
    // The order of the two temperatures is checked before their signs: -0.5 and -1 are in the
    // right order, so that case gets as far as the check of initTemp, and 1.0 with -0.5 as far as
    // that of finalTemp.
    const struct {
        const char* config;
        const char* message;
    } cases[] = {
        {"INIT_TEMP 0.9 FINAL_TEMP 1.0",
         "\nReplica Exchange Method sets initTemp as a highest temperatrure and finalTemp as a lowest temperature\n"
         "defining temperature range for simulation (in analogy to simulated annealing).\n"
         "\nnow initTemp is: 0.900 and finalTemp is: 1.000\n\ncheck your config file\n\n"},
        {"INIT_TEMP -0.5 FINAL_TEMP -1",
         "replica exchange lowest temperature (initTemp) has to be greater than 0, now initTemp is -0.500\n"},
        {"INIT_TEMP 1.0 FINAL_TEMP -0.5",
         "replica exchange lowest temperature (finalTemp) has to be greater than 0, now finalTemp is -0.500\n"},
        {"INIT_TEMP 1.0 FINAL_TEMP 0", "replica exchange lowest temperature (finalTemp) has to be greater than 0, now "
                                       "finalTemp is  0.000\n"},
        {"TRA_WRITE_IN_EVERY_N_ITERATIONS -3",
         "variable traWriteInEveryNIterations has to be positive int number, now is -3\n"},
    };
    for (const auto& c : cases) {
        const InputParam p = param(2, -1, c.config);
        EXPECT_EXIT(setUp(p), ::testing::ExitedWithCode(1),
                    literalPattern("after each trajectory write attempt of changing replicas will be done\n" +
                            std::string(c.message)) +
                        "$")
            << c.config;
    }
}

}  // namespace
