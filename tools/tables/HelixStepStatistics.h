#pragma once

#include "TrainingStructure.h"
#include "assembly/FragmentLibrary.h"
#include "tables/HelixStepTable.h"

#include <array>
#include <vector>

// What helices show, step by step: for every canonical pair (i, j) (by
// hydrogen-bond geometry) whose neighbours i + 1 and j - 1 are covalently
// linked to it and could pair canonically, whether they do (the step is
// stacked) or not; and, for stacked steps, where the base middle point of
// i + 1 lies in the pairing frame of i, and that of j in the frame of j - 1,
// and the pseudo-atoms of its four nucleotides.
class HelixStepStatistics {
public:
    // partner: the canonical partner of every entry of the structure, or -1.
    void collect(TrainingStructure& structure, const std::vector<int>& partner);

    // Counts by step, a step and its mirror pooled under both names.
    long possible(int step) const { return possibleCounts[step] + mirrored(possibleCounts, step); }
    long stacked(int step) const { return stackedCounts[step] + mirrored(stackedCounts, step); }
    // The energy of a step: -ln of the odds that a possible step is stacked,
    // with pseudo-counts, at most 0 and at least -cap, times the weight.
    double energy(int step, double pseudoCount, double cap, double weight) const;
    const std::vector<Point3D>& stackPoints() const { return stackedNeighbours; }
    // The stacked steps of that name, each as the pseudo-atoms of nucleotides
    // i, i + 1, j - 1, j; a step read from the other strand is counted under
    // its mirror name too, its nucleotides in that name's order.
    const std::vector<std::vector<NucleotideAtoms>>& stackedSteps(int step) const { return stepAtoms[step]; }

private:
    static long mirrored(const std::array<long, HelixStepTable::STEPS>& counts, int step)
    {
        const int other = HelixStepTable::mirror(step);
        return other == step ? 0 : counts[other];
    }

    std::array<long, HelixStepTable::STEPS> possibleCounts{};
    std::array<long, HelixStepTable::STEPS> stackedCounts{};
    std::vector<Point3D> stackedNeighbours;
    std::array<std::vector<std::vector<NucleotideAtoms>>, HelixStepTable::STEPS> stepAtoms;
};
