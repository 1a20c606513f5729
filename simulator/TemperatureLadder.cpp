/*
 * Settles how many replicas a run has and which temperature each one gets. replicasOfRun finds the
 * count before any replica exists, checkLadder then ends the program on settings the formulas
 * cannot take, and ladderTemperature computes one level. The levels are worked out from the
 * arguments alone, with no shared state, so they can be asked for in any order once the check has
 * passed.
 */
#include "TemperatureLadder.h"

#include "ConfigFile.h"

#include "geometry/Fatal.h"

#include <algorithm>
#include <cmath>

bool ladderKindFromWord(const std::string& word, LadderKind& kind)
{
    if (word == "LINEAR")
        kind = LadderKind::Linear;
    else if (word == "GEOMETRIC")
        kind = LadderKind::Geometric;
    else if (word == "LENGTH")
        kind = LadderKind::Length;
    else
        return false;
    return true;
}

int replicasOfRun(const InputParam& param)
{
    if (param.numberOfReplicas != 0 || !param.configFileName)
        return param.numberOfReplicas;
    RunSettings run;
    // The reader writes overrides into the InputParam it is given, so it gets a copy and the
    // caller's param stays as it was.
    InputParam scratch = param;
    readConfigFile(param.configFileName, run, &scratch);
    if (run.numberOfReplicas && *run.numberOfReplicas < 2)
        fatal("NUMBER_OF_REPLICAS is %d: a temperature ladder needs at least 2 replicas\n", *run.numberOfReplicas);
    return run.numberOfReplicas.value_or(0);
}

namespace {

bool isFinitePositive(double x) { return std::isfinite(x) && x > 0.0; }

// The largest ratio between neighbouring levels of the LENGTH ladder.
double lengthRatio(const RunSettings& run, int nucleotides)
{
    return 1.0 + run.ladderSpacing / std::sqrt(static_cast<double>(std::max(1, nucleotides)));
}

}  // namespace

void checkLadder(const RunSettings& run, int numberOfReplicas)
{
    if (numberOfReplicas < 2)
        fatal("a temperature ladder needs at least 2 replicas, the run has %d\n", numberOfReplicas);
    if (!isFinitePositive(run.initTemp) || !isFinitePositive(run.finalTemp))
        fatal("the temperatures of the ladder (INIT_TEMP %lf, FINAL_TEMP %lf) have to be finite and greater than 0\n",
              run.initTemp, run.finalTemp);
    if (run.ladder == LadderKind::Length && !isFinitePositive(run.ladderSpacing))
        fatal("LADDER_SPACING has to be finite and greater than 0, now is %lf\n", run.ladderSpacing);
    // The coldest level of any ladder lies between FINAL_TEMP and INIT_TEMP;
    // the check of the caller orders the two.
}

double ladderTemperature(const RunSettings& run, int r, int numberOfReplicas, int nucleotides)
{
    // top is the number of steps between levels; fewer than 2 replicas, which checkLadder refuses,
    // would make it 0 and break the divisions below.
    const int top = numberOfReplicas - 1;
    const double hottest = run.initTemp;
    double coldest = run.finalTemp;
    switch (run.ladder) {
    case LadderKind::Linear:
        // From 1 to 2 with 5 replicas, level 1 is 1 * 1 / 4 + 1 = 1.25.
        return r * (hottest - coldest) / top + coldest;
    case LadderKind::Length:
        // With INIT_TEMP 2, ratio 1.1 and 3 replicas the reach is 2 / 1.21, about 1.65: a
        // FINAL_TEMP of 1 is raised to that, while 1.8 stays and the steps shrink.
        coldest = std::max(coldest, hottest / std::pow(lengthRatio(run, nucleotides), top));
        break;
    case LadderKind::Geometric:
        break;
    }
    // The power is 1 at r = 0 and hottest / coldest at top; from 1 to 4 with 3 replicas the middle
    // level is 2.
    return coldest * std::pow(hottest / coldest, static_cast<double>(r) / top);
}
