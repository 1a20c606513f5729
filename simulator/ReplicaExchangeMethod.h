#pragma once

#include "SimulatedAnnealing.h"

#include "structure/InputParam.h"

#include <memory>
#include <vector>

// Replica exchange: N replicas of the molecule at N fixed temperatures spread
// linearly from finalTemp (level 0, the coldest) to initTemp. After every
// trajectory write, neighbouring levels try to swap their replicas by the
// replica-exchange Metropolis rule. A replica keeps its number, files and
// counters when it moves between levels.
class ReplicaExchangeMethod {
public:
    explicit ReplicaExchangeMethod(int numberOfReplicas);
    ReplicaExchangeMethod(const ReplicaExchangeMethod&) = delete;
    ReplicaExchangeMethod& operator=(const ReplicaExchangeMethod&) = delete;

    void setSimulationParam(InputParam param);
    void makeSimulation();

    // Tries the exchanges of the level pairs (j, j + 1) for j = parity,
    // parity + 2, ... below the top level, in increasing order of j.
    void exchangeReplicas(int parity);

    std::vector<std::unique_ptr<SimulatedAnnealing>> replicas;  // element i: the replica now at level i
    long numberOfIterations = 0;
    int numberOfReplicas = 0;
    std::vector<double> levelTemperatures;

private:
    void tryExchange(int j);
};
