#pragma once

#include <vector>

// The processes that run one simulation together. This base is a process on
// its own; a build with MPI adds the ranks of an MPI job (MpiProcessGroup).
// Every process holds a contiguous share of the replicas and receives from
// the others what the exchanges need: the run's seed and every replica's
// energy, so that all processes draw and decide the same exchanges.
class ProcessGroup {
public:
    ProcessGroup() = default;
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;
    virtual ~ProcessGroup() = default;

    // The group of this process alone.
    static const ProcessGroup& thisProcessAlone();

    virtual int rank() const { return 0; }
    virtual int size() const { return 1; }
    // Processes of the group that share this machine's cores.
    virtual int processesOnThisMachine() const { return 1; }
    // The seed of process 0, so that every process draws the same exchanges.
    virtual long long shareSeed(long long seed) const { return seed; }
    // Entry r is the energy of replica r: filled by the process that holds
    // the replica (0 in every other process), complete in every process after.
    virtual void shareEnergies(std::vector<double>& energyByReplica) const;
    // Leaves the group and ends the program with status 1.
    [[noreturn]] virtual void endWithFailure() const;

    bool isFirst() const { return rank() == 0; }
    // This process holds replicas firstReplica(n) ... endReplica(n) - 1 of n.
    int firstReplica(int replicas) const;
    int endReplica(int replicas) const;
    bool holdsReplica(int replica, int replicas) const;
    // With more processes than replicas a process would hold none: the
    // first process says so and the group ends before any file is written.
    void requireReplicaForEveryProcess(int replicas) const;
};
