#include "ReplicaExchangeMethod.h"

#include "ProgressLine.h"
#include "RunSummary.h"
#include "RunSeed.h"
#include "TemperatureLadder.h"
#include "WallClock.h"

#include "geometry/Arccos.h"
#include "geometry/Fatal.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

template <typename T>
void allocateOrDie(std::vector<T>& table, int size, const char* message)
{
    try {
        table.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        fatal("%s", message);
    }
}

}  // namespace

ReplicaExchangeMethod::ReplicaExchangeMethod(int n, const ProcessGroup& group) : numberOfReplicas(n), processes(group)
{
    std::fprintf(stderr, "Replica Exchange Monte Carlo Method is SWITCHED ON\n");
    std::fprintf(stderr, "%d replicas were ordered\n\n", n);
    if (n > N_REPLICAS_LIMIT_WARNING)
        fatal("You ordered %d replicas. Do you really want so many?\n"
              "It might be not optimal or you can run out of your resources\n"
              "If yes increase N_REPLICAS_LIMIT_WARNING (in Simulation) and recompile\n",
              n);
    allocateOrDie(replicas, n,
                  "memory allocation error 01 in ReplicaExchangeMethod::ReplicaExchangeMethod(int numberOfReplicas)\n");
    allocateOrDie(levelTemperatures, n,
                  "memory allocation error 02 in ReplicaExchangeMethod::ReplicaExchangeMethod(int numberOfReplicas)\n");
    replicaAtLevel.resize(static_cast<size_t>(n));
    energyByReplica.resize(static_cast<size_t>(n));
    exchangesTried.assign(static_cast<size_t>(n), 0);
    exchangesAccepted.assign(static_cast<size_t>(n), 0);
    for (int r = 0; r < n; ++r) {
        replicaAtLevel[r] = r;
        if (!processes.holdsReplica(r, n))
            continue;
        replicas[r].reset(new (std::nothrow) SimulatedAnnealing);
        if (!replicas[r])
            fatal("memory allocation error for replica nr: %d\n", r + 1);
        stepOrder.push_back(static_cast<int>(ownReplicas.size()));
        ownReplicas.push_back(replicas[r].get());
    }
    stepSeconds.assign(ownReplicas.size(), 0.0);
}

void ReplicaExchangeMethod::setSimulationParam(InputParam param)
{
    initRemoteFunctions();
    std::fprintf(stderr, ".reading parameteres\n");
    param.randomSeed = processes.shareSeed(runSeedOf(param));
    std::fprintf(stderr, "\n");
    std::fprintf(stderr, "setting random seed = %lld\n", param.randomSeed);
    srand48(static_cast<long>(param.randomSeed));

    for (int r = 0; r < numberOfReplicas; ++r)
        if (replicas[r])
            replicas[r]->setSimulationParamAsReplica(param, r);
    // Every replica has read the same configuration.
    const SimulatedAnnealing& anyReplica = *ownReplicas.front();
    const RunSettings& settings = anyReplica.settings;
    for (int level = 0; level < numberOfReplicas; ++level)
        levelTemperatures[level] =
            ladderTemperature(settings, level, numberOfReplicas, anyReplica.structure->numberOfNucleotides);
    numberOfIterations = settings.numberOfIterations;
    writeInterval = settings.traWriteInEveryNIterations;
    exchangeInterval = settings.exchangeInEveryNIterations.value_or(writeInterval);
    const int ownCount = static_cast<int>(ownReplicas.size());
    threads = std::make_unique<ReplicaThreads>(
        replicaThreadCount(param.numberOfThreads, processes.processesOnThisMachine(), ownCount));
}

void ReplicaExchangeMethod::makeSimulation()
{
    std::fprintf(stderr, ".calculating\n\n");
    const WallClock start = WallClock::now();
    for (int level = 0; level < numberOfReplicas; ++level)
        if (SimulatedAnnealing* replica = atLevel(level))
            replica->writeTraflPdbData(level, 1);

    // Every replica makes numberOfIterations rounded up to a multiple of the
    // write interval, which is a multiple of the exchange interval; the first
    // exchanges pair levels (1, 2), (3, 4), ..., the next (0, 1), (2, 3), ...
    const long iterations = (numberOfIterations + writeInterval - 1) / writeInterval * writeInterval;
    long done = 0;
    int parity = 1;
    ProgressLine progress(numberOfIterations);
    while (done < iterations) {
        advanceReplicas();
        done += exchangeInterval;
        const bool frame = done % writeInterval == 0;
        if (frame)
            for (int level = 0; level < numberOfReplicas; ++level)
                if (SimulatedAnnealing* replica = atLevel(level))
                    replica->writeTraflPdbData(level, 0);
        exchangeReplicas(parity);
        parity = 1 - parity;
        if (frame)
            progress.report(done);
    }

    for (int level = 0; level < numberOfReplicas; ++level)
        if (SimulatedAnnealing* replica = atLevel(level))
            replica->displayEndingInfo(level);
    if (processes.isFirst()) {
        reportExchanges();
        std::printf("\n Time of doing %ld iterations:  %.3lf seconds\n\n", numberOfIterations,
                    WallClock::now().secondsSince(start));
    }
    std::fflush(stdout);
    reportLowestFrameOfRun();
}

// The lowest frame of all replicas, wherever they run: the energies of the
// replicas' lowest frames are shared, and the process holding the lowest one
// reports it (the first replica of equal energies).
void ReplicaExchangeMethod::reportLowestFrameOfRun()
{
    std::vector<double> lowestByReplica(numberOfReplicas, 0.0);
    for (int r = 0; r < numberOfReplicas; ++r)
        if (replicas[r])
            lowestByReplica[r] = replicas[r]->structure->lowestFrame.energy();
    processes.shareEnergies(lowestByReplica);
    const auto lowest = std::min_element(lowestByReplica.begin(), lowestByReplica.end()) - lowestByReplica.begin();
    if (const SimulatedAnnealing* holder = replicas[lowest].get())
        reportLowestFrame({holder->structure.get()}, holder->structure->runBasename);
}

// A replica's steps touch only its own structure and generator, so the
// replicas of this process run side by side. Those that took longest in the
// previous cycle start first, so that the threads finish close together.
void ReplicaExchangeMethod::advanceReplicas()
{
    std::sort(stepOrder.begin(), stepOrder.end(), [this](int a, int b) { return stepSeconds[a] > stepSeconds[b]; });
    threads->runRound(static_cast<int>(ownReplicas.size()), [this](int k) {
        const int own = stepOrder[k];
        const auto start = std::chrono::steady_clock::now();
        SimulatedAnnealing& replica = *ownReplicas[own];
        replica.makeNSimulationSteps(exchangeInterval);
        stepSeconds[own] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
}

void ReplicaExchangeMethod::exchangeReplicas(int parity)
{
    for (int r = 0; r < numberOfReplicas; ++r)
        energyByReplica[r] = replicas[r] ? replicas[r]->structure->energy : 0.0;
    processes.shareEnergies(energyByReplica);
    for (int j = parity; j < numberOfReplicas - 1; j += 2)
        tryExchange(j);
}

// The swap is accepted with probability min(1, exp(-delta)); the draw comes
// from the process-wide generator, which only the exchanges use.
void ReplicaExchangeMethod::tryExchange(int j)
{
    const double colderEnergy = energyByReplica[replicaAtLevel[j]];
    const double hotterEnergy = energyByReplica[replicaAtLevel[j + 1]];
    const double delta = (1.0 / levelTemperatures[j] - 1.0 / levelTemperatures[j + 1]) * (hotterEnergy - colderEnergy);
    const bool exchange = delta <= 0.0 || std::exp(-delta) > drand48();
    ++exchangesTried[j];
    if (!exchange)
        return;
    ++exchangesAccepted[j];
    std::swap(replicaAtLevel[j], replicaAtLevel[j + 1]);
    placeOnLevel(j);
    placeOnLevel(j + 1);
}

// How often each pair of neighbouring levels swapped its replicas: a pair
// that rarely does splits the ladder, and the replicas below it search alone.
void ReplicaExchangeMethod::reportExchanges() const
{
    for (int j = 0; j + 1 < numberOfReplicas; ++j)
        std::printf("exchanges of levels %d and %d (kT %.3lf and %.3lf): %ld tried, %.2lf percent accepted\n", j + 1,
                    j + 2, levelTemperatures[j], levelTemperatures[j + 1], exchangesTried[j],
                    exchangesTried[j] ? 100.0 * exchangesAccepted[j] / exchangesTried[j] : 0.0);
}

void ReplicaExchangeMethod::placeOnLevel(int level)
{
    if (SimulatedAnnealing* replica = atLevel(level))
        replica->structure->temperature = levelTemperatures[level];
}
