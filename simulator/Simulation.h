#pragma once

// The interface that both kinds of run, simulated annealing and replica
// exchange, offer to the program's entry point.

#include "structure/InputParam.h"

// A replica-exchange run refuses more replicas than this.
constexpr int N_REPLICAS_LIMIT_WARNING = 40;

// A run of the simulator: set up from the command line and the configuration
// file, then run once.
class Simulation {
public:
    virtual void setSimulationParam(InputParam param) = 0;
    // The default length of a run for the structure set up: 4000000
    // iterations per nucleotide, a tenth of that with the -m option.
    virtual long getNumberOfIterations(InputParam param) = 0;
    virtual void makeSimulation() = 0;
    virtual ~Simulation() = default;
};
