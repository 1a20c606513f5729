#include "RunMarlune.h"

#include "CommandLine.h"
#include "ReplicaExchangeMethod.h"
#include "SimulatedAnnealing.h"

void runMarlune(int argc, char* argv[], const ProcessGroup& processes)
{
    const InputParam param = parseCommandLine(argc, argv);
    if (param.numberOfReplicas > 1) {
        processes.requireReplicaForEveryProcess(param.numberOfReplicas);
        ReplicaExchangeMethod run(param.numberOfReplicas, processes);
        run.setSimulationParam(param);
        run.makeSimulation();
    } else {
        processes.requireReplicaForEveryProcess(1);
        SimulatedAnnealing run;
        run.setSimulationParam(param);
        run.makeSimulation();
    }
}
