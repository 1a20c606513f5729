#pragma once

#include "ProcessGroup.h"
#include "ReplicaThreads.h"
#include "SimulatedAnnealing.h"

#include "structure/InputParam.h"

#include <memory>
#include <vector>

// Replica exchange: N replicas of the molecule at N fixed temperatures spread
// linearly from finalTemp (level 0, the coldest) to initTemp. After every
// trajectory write, or more often where EXCHANGE_IN_EVERY_N_ITERATIONS asks,
// neighbouring levels try to swap their replicas by the replica-exchange
// Metropolis rule. A replica keeps its number, files, counters and random
// generator when it moves between levels.
//
// The replicas of a process run their steps in parallel threads; with MPI
// every process holds a share of them. Everything else (frames, reports,
// exchanges) happens in replica and level order, and the exchanges draw from
// the process-wide generator, which every process seeds alike: the output is
// the same for any number of threads and processes.
class ReplicaExchangeMethod {
public:
    explicit ReplicaExchangeMethod(int numberOfReplicas,
                                   const ProcessGroup& processes = ProcessGroup::thisProcessAlone());
    ReplicaExchangeMethod(const ReplicaExchangeMethod&) = delete;
    ReplicaExchangeMethod& operator=(const ReplicaExchangeMethod&) = delete;

    void setSimulationParam(InputParam param);
    void makeSimulation();

    // Tries the exchanges of the level pairs (j, j + 1) for j = parity,
    // parity + 2, ... below the top level, in increasing order of j.
    void exchangeReplicas(int parity);

    // The replica now at a level; none when another process holds it.
    SimulatedAnnealing* atLevel(int level) const { return replicas[replicaAtLevel[level]].get(); }
    int threadCount() const { return threads ? threads->count() : 0; }

    std::vector<std::unique_ptr<SimulatedAnnealing>> replicas;  // by replica number - 1; none where held elsewhere
    std::vector<int> replicaAtLevel;                            // element i: the replica (0-based) at level i
    long numberOfIterations = 0;
    int numberOfReplicas = 0;
    std::vector<double> levelTemperatures;

private:
    void advanceReplicas();
    void reportLowestFrameOfRun();
    void tryExchange(int j);
    void placeOnLevel(int level);
    void reportExchanges() const;

    const ProcessGroup& processes;
    int writeInterval = 0;                         // iterations between frames
    int exchangeInterval = 0;                      // iterations between exchange attempts; divides writeInterval
    std::vector<SimulatedAnnealing*> ownReplicas;  // the replicas this process holds
    std::vector<double> stepSeconds;               // by own replica: time of its last cycle of steps
    std::vector<int> stepOrder;                    // own replicas in the order their next steps start
    std::unique_ptr<ReplicaThreads> threads;
    std::vector<double> energyByReplica;
    std::vector<long> exchangesTried;     // by lower level j of the pair (j, j + 1)
    std::vector<long> exchangesAccepted;  // likewise
};
