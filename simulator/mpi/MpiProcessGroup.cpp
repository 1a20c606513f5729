#include "MpiProcessGroup.h"

#include <cstdio>
#include <cstdlib>

MpiProcessGroup::MpiProcessGroup(int* argc, char*** argv)
{
    MPI_Init(argc, argv);
    MPI_Comm_rank(MPI_COMM_WORLD, &ownRank);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);
    MPI_Comm machine;
    MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, ownRank, MPI_INFO_NULL, &machine);
    MPI_Comm_size(machine, &ranksOnThisMachine);
    MPI_Comm_free(&machine);
}

MpiProcessGroup::~MpiProcessGroup() { MPI_Finalize(); }

long long MpiProcessGroup::shareSeed(long long seed) const
{
    MPI_Bcast(&seed, 1, MPI_LONG_LONG, 0, MPI_COMM_WORLD);
    return seed;
}

// Every entry is filled by exactly one process and is 0 in the others, so
// the sum of the entries over all processes is exactly that process's value.
void MpiProcessGroup::shareEnergies(std::vector<double>& energyByReplica) const
{
    MPI_Allreduce(MPI_IN_PLACE, energyByReplica.data(), static_cast<int>(energyByReplica.size()), MPI_DOUBLE, MPI_SUM,
                  MPI_COMM_WORLD);
}

void MpiProcessGroup::endWithFailure() const
{
    std::fflush(stdout);
    std::fflush(stderr);
    MPI_Finalize();
    std::exit(1);
}
