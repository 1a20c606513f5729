/*
 * Runs one structure either as a complete annealing run or as a replica advanced from outside.
 * Both setups go in the same order: default settings, configuration file, command-line length,
 * checks, and only then the structure, whose creation opens output files. An annealing run then
 * stays inside makeSimulation, which adds tempStep after every iteration. A replica has a tempStep
 * of 0 and is driven through makeNSimulationSteps, writeTraflPdbData and displayEndingInfo, while
 * its temperature is set from outside. Settings, structure and acceptance counters are shared by
 * both paths.
 */
#include "SimulatedAnnealing.h"

#include "ConfigFile.h"
#include "ProgressLine.h"
#include "RunSummary.h"
#include "RunSeed.h"
#include "TemperatureLadder.h"
#include "WallClock.h"

#include "geometry/Arccos.h"
#include "geometry/Fatal.h"
#include "restraints/RNAStructureWithRestraints.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr long ITERATIONS_PER_NUCLEOTIDE = 4000000;

const char* const FRAME_SEPARATOR = "==================================\n";

// False for 0, negative values and NaN.
bool isPositive(double value) { return value > 0.0; }

bool asksForRestraints(const InputParam& param)
{
    return param.restraintsFileName || param.secondStrcFileName || param.dyeRestraintsFileName ||
           param.predictedPairs != PredictedPairs::None ||
           param.initialStructure == InitialStructure::AssembledAlsoFromPrediction;
}

// The structure a run simulates: restraint, secondary-structure and dye files,
// a predicted secondary structure and a start assembled from any pairs call
// for the structure with restraints.
std::unique_ptr<RNAStructure> createStructure(const InputParam& param)
{
    if (asksForRestraints(param))
        return std::make_unique<RNAStructureWithRestraints>();
    return std::make_unique<RNAStructure>();
}

}  // namespace

void SimulatedAnnealing::setSimulationParam(InputParam param)
{
    // Starts again from the defaults, so nothing from an earlier setup survives where the
    // configuration file is silent.
    settings = RunSettings();
    initRemoteFunctions();
    std::fprintf(stderr, ".reading parameteres\n");
    // Takes param by pointer because the file can override its fields as well as the settings; the
    // seed and the structure below must see the result.
    if (param.configFileName)
        readConfigFile(&param);
    const long long seed = runSeedOf(param);
    // Stored back so that the structure is initialized with the same seed that is printed below,
    // even when it came from the clock.
    param.randomSeed = seed;
    srand48(static_cast<long>(seed));
    // The command line wins over NUMBER_OF_ITERATIONS.
    if (param.numberOfIterations >= 0)
        settings.numberOfIterations = param.numberOfIterations;
    // Checked before the structure opens (and truncates) its output files, so
    // that a run that cannot start leaves an earlier run's files intact.
    checkAnnealingSettings();

    chooseTypeOfChain(param);
    structure->temperature = settings.initTemp;
    // From 0.95 to 0.5 over 1000 iterations the step is -0.45 / 1000 = -0.00045. With 0 iterations
    // the division is skipped and the full difference stays, but no iteration ever adds it.
    tempStep = settings.finalTemp - settings.initTemp;
    if (settings.numberOfIterations != 0)
        tempStep /= static_cast<double>(settings.numberOfIterations);
    pdbListFlag = param.pdbListFlag;

    std::fprintf(stderr, "\n");
    std::fprintf(stderr, "random seed = %lld\n", seed);
    std::fprintf(stderr, "number of iterations = %ld\n", settings.numberOfIterations);
    std::fprintf(stderr, "trajectory write in every %d iterations\n", settings.traWriteInEveryNIterations);
    std::fprintf(stderr, "initTemp  = %5.3lf\n", settings.initTemp);
    std::fprintf(stderr, "finalTemp = %5.3lf\n", settings.finalTemp);
    std::fprintf(stderr, "tempStep = %e\n", tempStep);
    std::fprintf(stderr, "DONE\n\n");
}

// Needs the structure, so it can be called only after chooseTypeOfChain. For 50 nucleotides it
// gives 200000000 iterations, or 20000000 with mOptionFlag set.
long SimulatedAnnealing::getNumberOfIterations(InputParam param)
{
    const long iterations = ITERATIONS_PER_NUCLEOTIDE * structure->numberOfNucleotides;
    return param.mOptionFlag ? iterations / 10 : iterations;
}

// The starting state is written before the first iteration, so 95 iterations with a write interval
// of 10 give ten trajectory writes: the start and iterations 10 to 90. The last five iterations
// get no frame.
void SimulatedAnnealing::makeSimulation()
{
    std::fprintf(stderr, ".calculating\n");
    const WallClock start = WallClock::now();
    structure->showEnergyDetails();
    structure->writeOutputToPDB();
    structure->writeSecondStrcToFile();
    structure->writeRNAStructure();
    ProgressLine progress(settings.numberOfIterations);

    // The temperature is accumulated step by step: iteration i runs at
    // initTemp + (i - 1) * tempStep.
    for (long i = 1; i <= settings.numberOfIterations; ++i) {
        structure->simulationStep();
        // The interval is a divisor here; checkRunLength has ensured during setup that it is above
        // 0.
        if (i % settings.traWriteInEveryNIterations == 0) {
            std::fprintf(stderr, "%s", FRAME_SEPARATOR);
            std::fprintf(stderr, ".");
            std::fprintf(stderr, "%8ld current Temp. = %6.3lf\n", i, structure->temperature);
            structure->showEnergyDetails();
            if (pdbListFlag)
                structure->writeOutputToPDB();
            structure->writeRNAStructure();
            progress.report(i);
        }
        // Changed after the frame is written, so the report shows the temperature the iteration
        // ran at. In the 1000-iteration example the last iteration runs at about 0.50045, and 0.5
        // is reached only after it.
        structure->temperature += tempStep;
    }

    std::fprintf(stderr, "\n\n.writing output\n");
    structure->terminateTasks();
    std::printf("\n Time of doing %ld iterations:  %.3lf seconds\n\n", settings.numberOfIterations,
                WallClock::now().secondsSince(start));
    std::fflush(stdout);
    if (settings.numberOfIterations != 0) {
        std::fprintf(stderr, "numberOfNucleotides: %d\ninitial temperature kT: %lf\n", structure->numberOfNucleotides,
                     settings.initTemp);
        printAcceptanceCounts();
    }
    // Comes last because it moves the structure to its lowest frame; the final state has to be
    // dealt with before that.
    reportLowestFrame({structure.get()}, structure->runBasename);
}

void SimulatedAnnealing::chooseTypeOfChain(InputParam param)
{
    structure = createStructure(param);
    structure->initializeChain(param);
}

// The leading :: selects the free function; without it the name would resolve to this member,
// which takes other arguments.
void SimulatedAnnealing::readConfigFile(InputParam* param) { ::readConfigFile(param->configFileName, settings, param); }

// Leaves temperature and output alone, so a caller can exchange or write between two batches.
void SimulatedAnnealing::makeNSimulationSteps(int n)
{
    for (int i = 0; i < n; ++i)
        structure->simulationStep();
}

// Expects param.randomSeed to hold the run seed already: unlike the annealing setup, it neither
// takes one from the clock nor seeds the process-wide generator with srand48.
void SimulatedAnnealing::setSimulationParamAsReplica(InputParam param, int r)
{
    settings = RunSettings();
    std::fprintf(stderr, "initiating replica nr: %2d\n", r + 1);
    // Every replica reads the file again, so all receive the same settings.
    if (param.configFileName)
        readConfigFile(&param);
    if (param.numberOfIterations >= 0)
        settings.numberOfIterations = param.numberOfIterations;
    std::fprintf(stderr, "number of iterations = %ld\n", settings.numberOfIterations);
    std::fprintf(stderr, "trajectory write in every %d iterations\n", settings.traWriteInEveryNIterations);
    if (settings.exchangeInEveryNIterations)
        std::fprintf(stderr, "attempt of changing replicas in every %d iterations\n",
                     *settings.exchangeInEveryNIterations);
    else
        std::fprintf(stderr, "after each trajectory write attempt of changing replicas will be done\n");
    // Before any output file of this replica is opened, as for annealing.
    checkReplicaSettings();
    checkLadder(settings, param.numberOfReplicas);

    // Index and seed must be in param before the structure is created, since initialization reads
    // its input from there. Replica r = 0 keeps the run seed unchanged.
    param.replicaIndex = r;
    param.randomSeed = replicaSeed(param.randomSeed, r);
    chooseTypeOfChain(param);
    structure->replicaNumber = r + 1;
    // A replica's temperature changes only by exchanges.
    tempStep = 0.0;
    // Computed after the structure exists because a ladder fitted to length needs the nucleotide
    // count. On a linear ladder from 0.5 to 0.95 with 10 replicas, r = 3 starts at 0.5 + 3 * 0.05
    // = 0.65.
    const double levelTemperature =
        ladderTemperature(settings, r, param.numberOfReplicas, structure->numberOfNucleotides);
    structure->temperature = levelTemperature;
    pdbListFlag = param.pdbListFlag;
    std::fprintf(stderr, "replica Temperature = %5.3lf\n", levelTemperature);
    std::fprintf(stderr, "successfully initiated\n\n");
}

void SimulatedAnnealing::writeTraflPdbData(int level, int forcePdb)
{
    std::fprintf(stderr, "%s", FRAME_SEPARATOR);
    std::fprintf(stderr, "temp. level: %2d, replica: %2d\n", level + 1, structure->replicaNumber);
    structure->showEnergyDetails();
    // Here the detected secondary structure goes with every PDB, whereas makeSimulation writes it
    // only for the starting state.
    if (forcePdb || pdbListFlag) {
        structure->writeOutputToPDB();
        structure->writeSecondStrcToFile();
    }
    structure->writeRNAStructure();
}

// The counters belong to the structure, so they cover the replica's whole run across all levels it
// visited, not just the level printed here.
void SimulatedAnnealing::displayEndingInfo(int level)
{
    if (settings.numberOfIterations == 0)
        return;
    std::fprintf(stderr, "\nreplica %2d ended at temp. level: %d, temp: %lf\n", structure->replicaNumber, level + 1,
                 structure->temperature);
    std::fprintf(stderr, "for this replica:\n");
    printAcceptanceCounts();
    structure->terminateTasks();
}

void SimulatedAnnealing::checkAnnealingSettings() const
{
    // An annealing run is one replica: a ladder asked for cannot be built.
    if (settings.ladderGiven)
        checkLadder(settings, 1);
    // Negating isPositive also stops NaN, which a test for <= 0 would let through.
    if (!isPositive(settings.initTemp))
        fatal("initial temperature (initTemp) has to be greater than 0, now initTemp is %6.3lf\n", settings.initTemp);
    if (!isPositive(settings.finalTemp))
        fatal("final temperature (finalTemp) has to be greater than 0, now initTemp is %6.3lf\n", settings.finalTemp);
    checkRunLength();
}

// The ladder runs from finalTemp (the coldest level) up to initTemp, and
// every level must be a temperature above 0.
void SimulatedAnnealing::checkReplicaSettings() const
{
    // Equal temperatures are refused too, as the levels could not rise. A NaN passes this
    // comparison and is caught by the isPositive checks below.
    if (settings.finalTemp >= settings.initTemp)
        fatal("\nReplica Exchange Method sets initTemp as a highest temperatrure and finalTemp as a lowest "
              "temperature\n"
              "defining temperature range for simulation (in analogy to simulated annealing).\n"
              "\nnow initTemp is: %.3lf and finalTemp is: %.3lf\n\n"
              "check your config file\n\n",
              settings.initTemp, settings.finalTemp);
    if (!isPositive(settings.initTemp))
        fatal("replica exchange lowest temperature (initTemp) has to be greater than 0, now initTemp is %6.3lf\n",
              settings.initTemp);
    if (!isPositive(settings.finalTemp))
        fatal("replica exchange lowest temperature (finalTemp) has to be greater than 0, now finalTemp is %6.3lf\n",
              settings.finalTemp);
    checkRunLength();
    const std::optional<int>& exchangeInterval = settings.exchangeInEveryNIterations;
    // Testing for <= 0 first keeps the remainder from dividing by 0. A write interval of 10 admits
    // 1, 2, 5 and 10; 4 leaves 2 and 20 leaves 10, so both are refused. This way every trajectory
    // write coincides with an exchange point. An absent value passes.
    if (exchangeInterval && (*exchangeInterval <= 0 || settings.traWriteInEveryNIterations % *exchangeInterval != 0))
        fatal("EXCHANGE_IN_EVERY_N_ITERATIONS has to be a positive number that divides "
              "TRA_WRITE_IN_EVERY_N_ITERATIONS (%d), now is %d\n",
              settings.traWriteInEveryNIterations, *exchangeInterval);
}

// Zero iterations are allowed: an annealing run then writes only its starting state and summary.
void SimulatedAnnealing::checkRunLength() const
{
    if (settings.numberOfIterations < 0)
        fatal("number of iterations (numberOfIterations) cannot be negative number, now is %ld\n",
              settings.numberOfIterations);
    if (settings.traWriteInEveryNIterations <= 0)
        fatal("variable traWriteInEveryNIterations has to be positive int number, now is %d\n",
              settings.traWriteInEveryNIterations);
}

// For 1000 iterations of 20 nucleotides there are 20000 attempts; 5000 downhill and 3000
// Metropolis acceptances then print as 40 percent. The product is formed in double, so long runs
// do not overflow an integer, and 0 attempts print as 0 percent.
void SimulatedAnnealing::printAcceptanceCounts() const
{
    const long downhill = static_cast<long>(structure->nAcceptedDownhill);
    const long metropolis = static_cast<long>(structure->nAcceptedMetropolis);
    // Every iteration attempts one move per nucleotide.
    const double attempts = static_cast<double>(settings.numberOfIterations) * structure->numberOfNucleotides;
    std::fprintf(stderr,
                 "moves confirmed at first:  %ld\nmoves confirmed later: %ld\nall moves confirmed: %ld\npercent of "
                 "confirmed moves: %lf\n",
                 downhill, metropolis, downhill + metropolis,
                 attempts > 0.0 ? 100.0 * static_cast<double>(downhill + metropolis) / attempts : 0.0);
    const MoveTally& tally = structure->moveTally;
    // Kinds that were never tried are left out, which also avoids dividing by 0.
    for (int kind = 0; kind < MoveTally::KINDS; ++kind)
        if (tally.attempted[kind] > 0)
            std::fprintf(stderr, "%s moves: %lld tried, %.2lf percent confirmed\n", moveKindName(kind),
                         static_cast<long long>(tally.attempted[kind]),
                         100.0 * static_cast<double>(tally.accepted[kind]) / static_cast<double>(tally.attempted[kind]));
}
