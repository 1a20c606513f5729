#pragma once

#include "DerivationParameters.h"
#include "PairStatistics.h"
#include "TrainingSet.h"

#include <cstdio>
#include <vector>

// A correction of the base-base tables by what the model itself makes of a
// set of structures. Tables derived against uniformly placed partners count
// correlated effects twice, so simulated states can collect more contacts
// than any native holds. The correction compares the partner middle points
// of simulated models of some structures with those of the same structures'
// natives, pooled over the base types and counted per nucleotide:
// weight x ln((m + a) / (n + a)) per cell, with m and n the smoothed counts
// of the models (scaled to the natives' number of nucleotides) and of the
// natives, and a the tables' pseudo-count. Places the models fill more often
// than the natives rise, places they leave empty fall.
class BaseBaseRefinement {
public:
    explicit BaseBaseRefinement(const DerivationParameters& parameters);

    // Counts every structure of the two sets; an empty set ends the program.
    void collect(const TrainingSet& natives, const TrainingSet& simulated);
    bool isEmpty() const { return nativeStructures == 0; }

    // energies plus the correction of each cell, kept within the cap.
    void apply(std::vector<double>& energies) const;
    // One line: the structures counted and the range of the correction; nothing when empty.
    void printSummary(FILE* file) const;

private:
    // Partner middle points of all base types of the statistics in one table.
    PointTable3D pooled(const PairStatistics& statistics) const;

    DerivationParameters parameters;
    PairStatistics natives;
    PairStatistics simulated;
    std::vector<double> corrections;
    int nativeStructures = 0;
    int simulatedStructures = 0;
};
