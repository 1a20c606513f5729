/*
 * Keeps worker threads asleep between rounds and lets them share out the tasks of a round with the
 * calling thread. runRound publishes the task under the mutex and wakes the workers; all of them
 * claim indices from one atomic counter, and the last worker to finish wakes the caller.
 */
#include "ReplicaThreads.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

ReplicaThreads::ReplicaThreads(int count)
{
    try {
        for (int i = 1; i < count; ++i)
            workers.emplace_back([this] { waitForRounds(); });
    } catch (const std::system_error&) {
        // Fewer threads give the same output, only later.
        std::fprintf(stderr, "only %d of %d threads could be started, the replicas run on %d\n", this->count(), count,
                     this->count());
    }
}

ReplicaThreads::~ReplicaThreads()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    roundStarted.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void ReplicaThreads::runRound(int tasks, const std::function<void(int)>& task)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        roundTask = &task;
        roundTasks = tasks;
        nextTask = 0;
        // Every worker counts as busy, even one that wakes too late to get a task. The caller
        // therefore cannot return, and end the life of task, while a worker may still read
        // roundTask.
        busyWorkers = static_cast<int>(workers.size());
        ++round;
    }
    roundStarted.notify_all();
    claimTasks();
    std::unique_lock<std::mutex> lock(mutex);
    roundFinished.wait(lock, [this] { return busyWorkers == 0; });
}

void ReplicaThreads::waitForRounds()
{
    // The last round this worker joined; comparing it with round ignores spurious wake-ups and
    // keeps it from joining a round twice.
    unsigned long seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            roundStarted.wait(lock, [&] { return stopping || round != seen; });
            if (stopping)
                return;
            seen = round;
        }
        claimTasks();
        std::lock_guard<std::mutex> lock(mutex);
        if (--busyWorkers == 0)
            roundFinished.notify_one();
    }
}

void ReplicaThreads::claimTasks()
{
    // Each thread ends by drawing one index past the last task, so nextTask may exceed roundTasks
    // until the next round resets it.
    for (int task; (task = nextTask.fetch_add(1)) < roundTasks;)
        (*roundTask)(task);
}

int replicaThreadCount(int asked, int processesOnThisMachine, int replicas)
{
    int count = asked;
    if (count <= 0) {
        // hardware_concurrency may return 0 when the number is unknown; the count then becomes 1.
        // With 16 cores and 4 processes it is 4.
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        count = std::max(1, cores / std::max(1, processesOnThisMachine));
    }
    return std::clamp(count, 1, std::max(1, replicas));
}
