#include "RunMarlune.h"

#include "CommandLine.h"
#include "ReplicaExchangeMethod.h"
#include "SimulatedAnnealing.h"

void runMarlune(int argc, char* argv[])
{
    const InputParam param = parseCommandLine(argc, argv);
    if (param.numberOfReplicas > 1) {
        ReplicaExchangeMethod run(param.numberOfReplicas);
        run.setSimulationParam(param);
        run.makeSimulation();
    } else {
        SimulatedAnnealing run;
        run.setSimulationParam(param);
        run.makeSimulation();
    }
}
