#include "ReplicaThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(ReplicaThreadsTest, EveryTaskOfEveryRoundRunsOnce)
{
    for (const int threadCount : {1, 2, 3}) {
        ReplicaThreads threads(threadCount);
        EXPECT_EQ(threads.count(), threadCount);
        // Fewer, as many and more tasks than threads, and an empty round.
        for (const int tasks : {1, 3, 7, 0, 40}) {
            std::vector<int> runs(static_cast<size_t>(tasks), 0);
            threads.runRound(tasks, [&](int k) { ++runs[k]; });
            EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), tasks) << threadCount << " threads, " << tasks;
        }
    }
}

TEST(ReplicaThreadsTest, TasksRunSideBySide)
{
    // Each of two tasks waits until the other has started: only two threads
    // that run at the same time finish this round.
    ReplicaThreads threads(2);
    std::atomic<int> started{0};
    threads.runRound(2, [&](int) {
        ++started;
        while (started < 2)
            std::this_thread::yield();
    });
    EXPECT_EQ(started, 2);
}

TEST(ReplicaThreadsTest, ThreadCountIsAskedOrTheCoresAndAtMostOnePerReplica)
{
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const struct {
        int asked;
        int processesOnThisMachine;
        int replicas;
        int expected;
    } cases[] = {
        {2, 1, 6, 2},
        {5, 1, 3, 3},
        {1, 1, 6, 1},
        {0, 1, 40, cores},
        {0, 1, 1, 1},
        {0, 2, 40, std::max(1, cores / 2)},
        {0, 1000, 40, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replicaThreadCount(c.asked, c.processesOnThisMachine, c.replicas), c.expected)
            << c.asked << " " << c.processesOnThisMachine << " " << c.replicas;
}

}  // namespace
