#include "RunMarlune.h"

#include "CommandLine.h"
#include "ReplicaExchangeMethod.h"
#include "SimulatedAnnealing.h"
#include "TemperatureLadder.h"

void runMarlune(int argc, char* argv[])
{
    InputParam param = parseCommandLine(argc, argv);
    param.numberOfReplicas = replicasOfRun(param);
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
