#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads that run the tasks of one round together: the
// calling thread and count - 1 workers, which wait between rounds. A task is
// claimed by whichever thread is free first; the round ends when every task
// has finished.
class ReplicaThreads {
public:
    explicit ReplicaThreads(int count);
    ~ReplicaThreads();
    ReplicaThreads(const ReplicaThreads&) = delete;
    ReplicaThreads& operator=(const ReplicaThreads&) = delete;

    int count() const { return static_cast<int>(workers.size()) + 1; }
    // Runs task(0) ... task(tasks - 1), each once, and returns when all have
    // finished. Tasks must not touch each other's data.
    void runRound(int tasks, const std::function<void(int)>& task);

private:
    void waitForRounds();
    void claimTasks();

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable roundStarted;
    std::condition_variable roundFinished;
    unsigned long round = 0;  // number of the current round
    bool stopping = false;
    int busyWorkers = 0;      // workers still in the current round
    const std::function<void(int)>* roundTask = nullptr;
    int roundTasks = 0;
    std::atomic<int> nextTask{0};
};

// The number of threads for a process's replicas: the number asked for (0:
// this process's share of the machine's cores), at most one per replica.
int replicaThreadCount(int asked, int processesOnThisMachine, int replicas);
