#include "RunMarlune.h"

#include "geometry/DataDirectory.h"

#ifdef MARLUNE_MPI
#include "mpi/MpiProcessGroup.h"
#endif

#include <cstdio>

namespace {

const char* const MARLUNE_VERSION = "0.1";

void printBanner()
{
    std::fprintf(stderr, "\nMarlune %s\n\n", MARLUNE_VERSION);
    std::fprintf(stderr, " program compiled as Marlune3: 3 atoms per base\n\n");
}

}  // namespace

int main(int argc, char* argv[])
{
#ifdef MARLUNE_MPI
    const MpiProcessGroup processes(&argc, &argv);
#else
    const ProcessGroup processes;
#endif
    if (processes.isFirst())
        printBanner();
    requireDataDirectory();
    runMarlune(argc, argv, processes);
    return 0;
}
