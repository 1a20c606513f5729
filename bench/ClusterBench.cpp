// Marlune_cluster's work on a run of 10,000 frames of a 100-nucleotide chain:
// reading the trajectory, all pairwise RMSDs on two threads, the
// neighbour-count clustering. The frames scatter about five conformations so
// that clusters form as in a run that visits a few folds.
#include "CentredFrames.h"
#include "NeighbourCountClustering.h"
#include "NeighbourMatrix.h"
#include "TrajectoryFrames.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int NUCLEOTIDES = 100;
constexpr int ATOMS = 5 * NUCLEOTIDES;
constexpr int FRAMES = 10000;
constexpr int CONFORMATIONS = 5;
constexpr double CUTOFF = 3.0;

std::vector<std::vector<double>> conformations(std::mt19937& random)
{
    std::normal_distribution<double> step(0.0, 3.5);
    std::vector<std::vector<double>> shapes(CONFORMATIONS, std::vector<double>(3 * ATOMS));
    for (std::vector<double>& shape : shapes)
        for (int i = 3; i < 3 * ATOMS; ++i)
            shape[i] = shape[i - 3] + step(random);
    return shapes;
}

// Processor time of all threads of the process (s): on a shared machine the
// wall time of two busy threads is this over two only when both cores are free.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A trajectory file in the simulator's layout, written once per process.
const std::string& trajectoryFile()
{
    static const std::string path = [] {
        const std::string name = "/tmp/marlune_cluster_bench.trafl";
        std::mt19937 random(7);
        const std::vector<std::vector<double>> shapes = conformations(random);
        std::normal_distribution<double> noise(0.0, 1.0);
        std::FILE* file = std::fopen(name.c_str(), "w");
        for (int f = 0; f < FRAMES; ++f) {
            const std::vector<double>& shape = shapes[f % CONFORMATIONS];
            std::fprintf(file, "%d 1 %f %f 0.5\n", f + 1, -100.0 - f % 97, -100.0 - f % 97);
            for (double value : shape)
                std::fprintf(file, " %.3f", value + noise(random));
            std::fputc('\n', file);
        }
        std::fclose(file);
        return name;
    }();
    return path;
}

void BM_ClusterTenThousandFrames(benchmark::State& state)
{
    const std::string& path = trajectoryFile();
    for (auto _ : state) {
        const double start = processSeconds();
        const TrajectoryFrames frames({path}, ATOMS, "template");
        const NeighbourMatrix neighbours(CentredFrames(frames), CUTOFF, static_cast<int>(state.range(0)));
        const std::vector<FrameCluster> clusters = clusterByNeighbourCount(neighbours);
        benchmark::DoNotOptimize(clusters.data());
        state.counters["clusters"] = static_cast<double>(clusters.size());
        state.counters["cpu_s_all_threads"] = processSeconds() - start;
    }
}
BENCHMARK(BM_ClusterTenThousandFrames)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
