#include "RunMarlune.h"

#include "CommandLine.h"

#include "geometry/Fatal.h"

void runMarlune(int argc, char* argv[])
{
    const InputParam param = parseCommandLine(argc, argv);
    const bool replicaExchange = param.numberOfReplicas > 1;
    // Neither run is part of this build yet: the run objects take the place
    // of this message.
    fatal("the %s run is not available in this build\n", replicaExchange ? "replica exchange" : "simulated annealing");
}
