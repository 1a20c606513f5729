#include "geometry/Arccos.h"
#include "geometry/Rand48.h"
#include "structure/RNAStructure.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

// Time of one Monte Carlo step (one move attempt per nucleotide) on
// structures of 20 to 1600 nucleotides, as one chain and as several chains,
// with the test tables. The counter "per_attempt" is the time of one move
// attempt; its growth with length is the cost of the pair pass, which pairs
// every moved nucleotide with every other one.

namespace {

constexpr uint64_t SEED = 20240607;
constexpr double TEMPERATURE = 1.0;
constexpr int SEVERAL_CHAINS_LENGTH = 50;  // chains of the several-chains structures (10 for 20 nucleotides)

// Standard output and error go to /dev/null while it lives: the construction
// reports every table it loads.
class QuietOutput {
public:
    QuietOutput()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut = dup(1);
        savedErr = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(null);
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOut, 1);
        dup2(savedErr, 2);
        close(savedOut);
        close(savedErr);
    }

private:
    int savedOut;
    int savedErr;
};

// A working directory with a "data" link to the test tables.
std::string makeWorkDir()
{
    char templ[] = "/tmp/marlune-bench-XXXXXX";
    if (!mkdtemp(templ))
        throw std::runtime_error("mkdtemp failed");
    const std::string dir = templ;
    if (symlink(MARLUNE_TEST_DATA_DIR, (dir + "/data").c_str()) != 0 || chdir(dir.c_str()) != 0)
        throw std::runtime_error("cannot prepare " + dir);
    return dir;
}

std::string chainsOf(int nucleotides, int chainLength)
{
    static const char pattern[] = "GGGAGCUUCGAAGCUCCCAUGCAUCC";
    std::string text;
    for (int i = 0; i < nucleotides; ++i) {
        if (i > 0 && i % chainLength == 0)
            text += ' ';
        text += pattern[i % (sizeof pattern - 1)];
    }
    return text;
}

// A structure set up as a run sets it up: seeded, energy function chosen,
// total energy computed, every nucleotide confirmed.
std::unique_ptr<RNAStructure> makeStructure(int nucleotides, bool severalChains)
{
    static const std::string workDir = makeWorkDir();
    QuietOutput quiet;
    initRemoteFunctions();
    const int chainLength = severalChains ? (nucleotides <= 20 ? 10 : SEVERAL_CHAINS_LENGTH) : nucleotides;
    const std::string file = workDir + "/chains.seq";
    if (FILE* out = std::fopen(file.c_str(), "w")) {
        std::fprintf(out, "%s\n", chainsOf(nucleotides, chainLength).c_str());
        std::fclose(out);
    }
    auto s = std::make_unique<RNAStructure>();
    s->seed = SEED;
    s->randState = seededRand48State(SEED);
    s->createFromSequence(file.c_str());
    s->temperature = TEMPERATURE;
    if (s->numberOfChains >= 2)
        s->prepareMultiChains();
    else
        s->prepareOneChain();
    (s.get()->*s->totalEnergyFunction)();
    s->saveBestStructure();
    Range all;
    all.first = 0;
    all.last = all.pairLast = s->numberOfNucleotides_with_dummies - 1;
    s->confirmMove(all);
    return s;
}

void simulationStep(benchmark::State& state, bool severalChains)
{
    const int nucleotides = static_cast<int>(state.range(0));
    const std::unique_ptr<RNAStructure> s = makeStructure(nucleotides, severalChains);
    for (auto _ : state)
        s->simulationStep();
    const double attempts = static_cast<double>(state.iterations()) * nucleotides;
    state.counters["per_attempt"] =
        benchmark::Counter(attempts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accepted"] = static_cast<double>(s->nAcceptedDownhill + s->nAcceptedMetropolis) / attempts;
    state.counters["chains"] = s->numberOfChains;
    state.SetComplexityN(nucleotides);
}

void BM_SimulationStep_OneChain(benchmark::State& state) { simulationStep(state, false); }
void BM_SimulationStep_SeveralChains(benchmark::State& state) { simulationStep(state, true); }

}  // namespace

BENCHMARK(BM_SimulationStep_OneChain)
    ->Arg(20)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_SimulationStep_SeveralChains)
    ->Arg(20)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
