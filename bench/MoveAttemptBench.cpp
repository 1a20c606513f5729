#include "geometry/Arccos.h"
#include "geometry/Rand48.h"
#include "structure/RNAStructure.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What a user pays per Monte Carlo move attempt: one chain built from a
// sequence, the shipped energy tables of data/, kT 0.7, after a short
// equilibration with the move mix being timed. Counters:
//   per_attempt  time of one move attempt (refused attempts included)
//   accepted     fraction of the attempts accepted
// and, for the start-up benchmark, peak_MB: the peak resident memory of a
// process that builds the structure, computes its energy and makes one step.

namespace {

constexpr uint64_t SEED = 20240607;
constexpr double TEMPERATURE = 0.7;
constexpr int EQUILIBRATION_STEPS = 10;
// Every build times the same attempts: a chain grows more compact as it runs
// and each attempt then costs more, so a harness that timed as many steps as
// fit into a given time would time a faster build on a more folded chain. The
// count is about what that harness timed for the recommended mix of the build
// before at 100 to 6400 nucleotides.
constexpr int TIMED_ATTEMPTS = 300000;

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

// A working directory with a "data" link to the shipped tables.
const std::string& workDir()
{
    static const std::string dir = [] {
        char templ[] = "/tmp/marlune-bench-XXXXXX";
        if (!mkdtemp(templ))
            throw std::runtime_error("mkdtemp failed");
        const std::string made = templ;
        if (symlink(MARLUNE_DATA_DIR, (made + "/data").c_str()) != 0 || chdir(made.c_str()) != 0)
            throw std::runtime_error("cannot prepare " + made);
        return made;
    }();
    return dir;
}

std::string sequenceOf(int nucleotides)
{
    static const char pattern[] = "GGGAGCUUCGAAGCUCCCAUGCAUCC";
    std::string text;
    for (int i = 0; i < nucleotides; ++i)
        text += pattern[i % (sizeof pattern - 1)];
    return text;
}

// The move fractions of an example configuration.
InputParam mixOfExample(const char* fileName)
{
    InputParam param;
    std::ifstream config(std::string(MARLUNE_EXAMPLES_DIR "/") + fileName);
    for (std::string line; std::getline(config, line);) {
        std::istringstream words(line);
        std::string key;
        double value = 0.0;
        if (!(words >> key >> value))
            continue;
        if (key == "FRACTION_OF_ONE_ATOM_MOVES")
            param.fractionOfOneAtomMovesOverride = value;
        else if (key == "FRACTION_OF_TWO_ATOMS_MOVES")
            param.fractionOfTwoAtomsMovesOverride = value;
        else if (key == "FRACTION_OF_NITROGEN_ATOM_MOVES")
            param.fractionOfNitrogenAtomMovesOverride = value;
        else if (key == "FRACTION_OF_FRAGMENT_MOVES")
            param.fractionOfFragmentMovesOverride = value;
        else if (key == "FRACTION_OF_PAIR_MOVES")
            param.fractionOfPairPivotMovesOverride = value;
        else if (key == "FRACTION_OF_ROTATE_END_MOVES")
            param.fractionOfRotateEndMovesOverride = value;
        else if (key == "FRACTION_OF_CRANKSHAFT_MOVES")
            param.fractionOfCrankshaftMovesOverride = value;
    }
    return param;
}

InputParam localMix()
{
    InputParam param;
    param.fractionOfOneAtomMovesOverride = 0.45;
    param.fractionOfTwoAtomsMovesOverride = 0.45;
    param.fractionOfNitrogenAtomMovesOverride = 0.1;
    param.fractionOfFragmentMovesOverride = 0.0;
    return param;
}

enum Mix { RECOMMENDED = 0, LOCAL = 1, FOLDING = 2 };

InputParam movesOf(Mix mix)
{
    switch (mix) {
    case RECOMMENDED:
        return mixOfExample("hairpin.config");
    case FOLDING:
        return mixOfExample("fold.config");
    case LOCAL:
        break;
    }
    return localMix();
}

// A structure whose chooser can be held to one kind of move.
class BenchStructure : public RNAStructure {
public:
    void holdMoveKind(int kind)
    {
        heldKind = kind;
        moveChooser = static_cast<int (RNAStructure::*)()>(&BenchStructure::heldChooser);
    }

private:
    int heldKind = 0;
    int heldChooser() { return heldKind; }
};

// A structure set up as a run sets it up (seeded, energy function chosen,
// total energy computed, every nucleotide confirmed) with the given move mix.
std::unique_ptr<BenchStructure> makeStructure(int nucleotides, Mix mix)
{
    const std::string file = workDir() + "/chain.seq";
    QuietOutput quiet;
    initRemoteFunctions();
    if (FILE* out = std::fopen(file.c_str(), "w")) {
        std::fprintf(out, "%s\n", sequenceOf(nucleotides).c_str());
        std::fclose(out);
    }
    auto s = std::make_unique<BenchStructure>();
    s->seed = SEED;
    s->randState = seededRand48State(SEED);
    s->createFromSequence(file.c_str());
    s->temperature = TEMPERATURE;
    s->initFractionsOfMoves(movesOf(mix));
    s->prepareOneChain();
    (s.get()->*s->totalEnergyFunction)();
    s->saveBestStructure();
    Range all;
    all.first = all.pairFirst = 0;
    all.last = all.pairLast = s->numberOfNucleotides_with_dummies - 1;
    s->confirmMove(all);
    return s;
}

int64_t acceptedMoves(const RNAStructure& s) { return s.nAcceptedDownhill + s.nAcceptedMetropolis; }

// The simulation steps of one timed run: TIMED_ATTEMPTS, rounded up to whole steps.
int timedSteps(const RNAStructure& s)
{
    return (TIMED_ATTEMPTS + s.numberOfNucleotides - 1) / s.numberOfNucleotides;
}

// Times the simulation steps of s; the attempts counted are those of the timed steps.
void timeSteps(benchmark::State& state, RNAStructure& s)
{
    const int steps = timedSteps(s);
    const int64_t acceptedBefore = acceptedMoves(s);
    for (auto _ : state)
        for (int step = 0; step < steps; ++step)
            s.simulationStep();
    const double attempts = static_cast<double>(state.iterations()) * steps * s.numberOfNucleotides;
    state.counters["per_attempt"] =
        benchmark::Counter(attempts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accepted"] = static_cast<double>(acceptedMoves(s) - acceptedBefore) / attempts;
}

void equilibrate(RNAStructure& s)
{
    for (int step = 0; step < EQUILIBRATION_STEPS; ++step)
        s.simulationStep();
}

// Args: nucleotides, mix.
void BM_MoveMix(benchmark::State& state)
{
    const auto s = makeStructure(static_cast<int>(state.range(0)), static_cast<Mix>(state.range(1)));
    equilibrate(*s);
    timeSteps(state, *s);
    static const char* const names[] = {"recommended mix", "local mix", "folding mix"};
    state.SetLabel(names[state.range(1)]);
}

// Args: nucleotides, move kind. Equilibrated with the mix that holds the
// kind (the pivots: the folding mix), then every attempt is of the one kind.
void BM_MoveKind(benchmark::State& state)
{
    static const char* const names[] = {"nitrogen",      "one atom", "two atoms", "fragment",
                                        "chain-end pivot", "",       "pair pivot", "crankshaft"};
    const int kind = static_cast<int>(state.range(1));
    const auto s = makeStructure(static_cast<int>(state.range(0)), kind <= MOVE_FRAGMENT ? RECOMMENDED : FOLDING);
    equilibrate(*s);
    s->holdMoveKind(kind);
    timeSteps(state, *s);
    state.SetLabel(names[kind]);
}

// Peak resident memory (MB) of a child process that builds the structure,
// computes its energy and makes one step with the recommended mix.
double startPeakMegabytes(int nucleotides)
{
    const pid_t child = fork();
    if (child == 0) {
        const auto s = makeStructure(nucleotides, RECOMMENDED);
        s->simulationStep();
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_StartMemory(benchmark::State& state)
{
    workDir();
    double megabytes = 0.0;
    for (auto _ : state)
        megabytes = startPeakMegabytes(static_cast<int>(state.range(0)));
    state.counters["peak_MB"] = megabytes;
}

const int LENGTHS[] = {20, 100, 400, 1600, 6400};

void mixArgs(benchmark::internal::Benchmark* b)
{
    for (int mix : {RECOMMENDED, LOCAL, FOLDING})
        for (int length : LENGTHS)
            b->Args({length, mix});
}

void kindArgs(benchmark::internal::Benchmark* b)
{
    for (int kind : {MOVE_NITROGEN, MOVE_ONE_ATOM, MOVE_TWO_ATOMS, MOVE_FRAGMENT, MOVE_ROTATE_END, MOVE_PAIR_PIVOT,
                     MOVE_CRANKSHAFT})
        for (int length : LENGTHS)
            b->Args({length, kind});
}

}  // namespace

// One iteration each: a fresh structure, equilibrated, then the timed steps.
BENCHMARK(BM_MoveMix)->Apply(mixArgs)->ArgNames({"nt", "mix"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveKind)->Apply(kindArgs)->ArgNames({"nt", "kind"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartMemory)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->ArgNames({"nt"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
