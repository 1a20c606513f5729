/*
 * Turns the command line into one run, choosing between replica exchange and annealing by the
 * resolved replica count.
 */
#include "RunMarlune.h"

#include "CommandLine.h"
#include "ReplicaExchangeMethod.h"
#include "SimulatedAnnealing.h"
#include "TemperatureLadder.h"

void runMarlune(int argc, char* argv[], const ProcessGroup& processes)
{
    InputParam param = parseCommandLine(argc, argv);
    // Stored back into param because each replica's set-up reads the count from there to check the
    // ladder and find its temperature.
    param.numberOfReplicas = replicasOfRun(param);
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
