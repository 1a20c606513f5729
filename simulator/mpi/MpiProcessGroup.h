#pragma once

#include "ProcessGroup.h"

#include <mpi.h>

// The ranks of an MPI job as the processes of one run. Joins MPI when made
// and leaves it when destroyed; the program makes one, first thing.
class MpiProcessGroup : public ProcessGroup {
public:
    MpiProcessGroup(int* argc, char*** argv);
    ~MpiProcessGroup() override;

    int rank() const override { return ownRank; }
    int size() const override { return ranks; }
    int processesOnThisMachine() const override { return ranksOnThisMachine; }
    long long shareSeed(long long seed) const override;
    void shareEnergies(std::vector<double>& energyByReplica) const override;
    [[noreturn]] void endWithFailure() const override;

private:
    int ownRank = 0;
    int ranks = 1;
    int ranksOnThisMachine = 1;
};
