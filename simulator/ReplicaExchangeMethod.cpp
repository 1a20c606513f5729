#include "ReplicaExchangeMethod.h"

#include "ProgressLine.h"
#include "RunSummary.h"
#include "WallClock.h"

#include "geometry/Fatal.h"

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

ReplicaExchangeMethod::ReplicaExchangeMethod(int n) : numberOfReplicas(n)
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
    for (int r = 0; r < n; ++r) {
        replicas[r].reset(new (std::nothrow) SimulatedAnnealing);
        if (!replicas[r])
            fatal("memory allocation error for replica nr: %d\n", r + 1);
    }
}

void ReplicaExchangeMethod::setSimulationParam(InputParam param)
{
    for (int r = 0; r < numberOfReplicas; ++r) {
        replicas[r]->setSimulationParamAsReplica(param, r);
        levelTemperatures[r] = replicas[r]->structure->temperature;
    }
    numberOfIterations = replicas[0]->settings.numberOfIterations;
}

void ReplicaExchangeMethod::makeSimulation()
{
    std::fprintf(stderr, ".calculating\n\n");
    const WallClock start = WallClock::now();
    for (int level = 0; level < numberOfReplicas; ++level)
        replicas[level]->writeTraflPdbData(level, 1);

    // Every replica makes numberOfIterations rounded up to a multiple of the
    // write interval; the first cycle pairs levels (1, 2), (3, 4), ...
    long done = 0;
    int parity = 1;
    ProgressLine progress(numberOfIterations);
    while (done < numberOfIterations) {
        for (int level = 0; level < numberOfReplicas; ++level)
            replicas[level]->makeNSimulationSteps(replicas[level]->settings.traWriteInEveryNIterations);
        for (int level = 0; level < numberOfReplicas; ++level)
            replicas[level]->writeTraflPdbData(level, 0);
        exchangeReplicas(parity);
        done += replicas[0]->settings.traWriteInEveryNIterations;
        parity = 1 - parity;
        progress.report(done);
    }

    for (int level = 0; level < numberOfReplicas; ++level)
        replicas[level]->displayEndingInfo(level);
    std::printf("\n Time of doing %ld iterations:  %.3lf seconds\n\n", numberOfIterations,
                WallClock::now().secondsSince(start));
    std::fflush(stdout);
    std::vector<RNAStructure*> structures;
    for (const auto& replica : replicas)
        structures.push_back(replica->structure.get());
    reportLowestFrame(structures, runBaseOf(*structures.front(), true));
}

void ReplicaExchangeMethod::exchangeReplicas(int parity)
{
    for (int j = parity; j < numberOfReplicas - 1; j += 2)
        tryExchange(j);
}

// The swap is accepted with probability min(1, exp(-delta)); the draw comes
// from the process-wide generator, which only the exchanges use.
void ReplicaExchangeMethod::tryExchange(int j)
{
    const double colderEnergy = replicas[j]->structure->energy;
    const double hotterEnergy = replicas[j + 1]->structure->energy;
    const double delta = (1.0 / levelTemperatures[j] - 1.0 / levelTemperatures[j + 1]) * (hotterEnergy - colderEnergy);
    const bool exchange = delta <= 0.0 || std::exp(-delta) > drand48();
    if (!exchange)
        return;
    std::swap(replicas[j], replicas[j + 1]);
    replicas[j]->structure->temperature = levelTemperatures[j];
    replicas[j + 1]->structure->temperature = levelTemperatures[j + 1];
}
