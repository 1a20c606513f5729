/*
 * Answers a version request, joins the process group, checks for the data directory and hands the
 * command line to runMarlune.
 */
#include "RunMarlune.h"

#include "geometry/DataDirectory.h"
#include "geometry/Version.h"

#ifdef MARLUNE_MPI
#include "mpi/MpiProcessGroup.h"
#endif

#include <cstdio>

namespace {

void printBanner()
{
    std::fprintf(stderr, "\nMarlune %s\n\n", marluneVersion());
    std::fprintf(stderr, " program compiled as Marlune3: 3 atoms per base\n\n");
}

}  // namespace

int main(int argc, char* argv[])
{
    answerVersionRequest(argc, argv, "Marlune");
#ifdef MARLUNE_MPI
    // Lives until main returns, because its destructor shuts MPI down.
    const MpiProcessGroup processes(&argc, &argv);
#else
    const ProcessGroup processes;
#endif
    // Each MPI rank runs this code, so without the test the banner would appear once per rank.
    if (processes.isFirst())
        printBanner();
    requireDataDirectory();
    runMarlune(argc, argv, processes);
    return 0;
}
