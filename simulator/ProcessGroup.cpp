/*
 * Splits the replicas into contiguous shares by rank, and gives a process on its own the trivial
 * forms of the group's calls.
 */
#include "ProcessGroup.h"

#include <cstdio>
#include <cstdlib>

const ProcessGroup& ProcessGroup::thisProcessAlone()
{
    static const ProcessGroup alone;
    return alone;
}

// A lone process holds all replicas, so its entries are already complete.
void ProcessGroup::shareEnergies(std::vector<double>&) const {}

void ProcessGroup::endWithFailure() const
{
    std::fflush(stdout);
    std::exit(1);
}

int ProcessGroup::firstReplica(int replicas) const
{
    // With 10 replicas and 4 processes the shares start at 0, 2, 5 and 7; long long keeps the
    // product from overflowing.
    return static_cast<int>(static_cast<long long>(replicas) * rank() / size());
}

int ProcessGroup::endReplica(int replicas) const
{
    // Equals the next rank's start, so shares neither overlap nor leave gaps.
    return static_cast<int>(static_cast<long long>(replicas) * (rank() + 1) / size());
}

bool ProcessGroup::holdsReplica(int replica, int replicas) const
{
    return replica >= firstReplica(replicas) && replica < endReplica(replicas);
}

void ProcessGroup::requireReplicaForEveryProcess(int replicas) const
{
    if (size() <= replicas)
        return;
    if (isFirst())
        std::fprintf(stderr,
                     "this run has %d replica(s) but was started as %d MPI processes: every process needs a replica "
                     "of its own, start it on at most %d processes\n",
                     replicas, size(), replicas);
    endWithFailure();
}
