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
// than the natives rise, places they leave empty fall. With refinement_by_type
// each of the 16 base-type pairs gets its own correction from its own counts
// (sparse cells, held near zero by the pseudo-count, barely move). Each set
// of models collected adds its own correction, so rounds of refinement (models
// folded with the tables of the round before) add up.
class BaseBaseRefinement {
public:
    explicit BaseBaseRefinement(const DerivationParameters& parameters);

    // Counts every structure of the two sets and adds their correction; an empty set ends the program.
    void collect(const TrainingSet& natives, const TrainingSet& simulated);
    bool isEmpty() const { return rounds == 0; }

    // energies (the table of that base-type pair) plus the correction of each cell, kept within the cap.
    void apply(std::vector<double>& energies, int own, int partner) const;
    // One line: the structures counted and the range of the correction; nothing when empty.
    void printSummary(FILE* file) const;

private:
    // Partner middle points of all base types of the statistics in one table.
    PointTable3D pooled(const PairStatistics& statistics) const;
    // weight x ln((m + a) / (n + a)) per cell of the two tables' smoothed counts.
    std::vector<double> correction(const PointTable3D& native, const PointTable3D& model, double perNative) const;

    DerivationParameters parameters;
    std::vector<std::vector<double>> corrections;  // one per base-type pair
    int rounds = 0;
    int nativeStructures = 0;
    int simulatedStructures = 0;
};
