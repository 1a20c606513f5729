/*
 * Counts how often a possible helix step is really stacked and turns the counts into an energy.
 * Calls of collect add up over structures, and energy then reads the sums through possible and
 * stacked, which pool a step with its mirror.
 */
#include "HelixStepStatistics.h"

#include <algorithm>
#include <cmath>

namespace {

// Nucleotides between the inner pair of a step of one chain, at least.
constexpr int MIN_LOOP = 3;

}  // namespace

void HelixStepStatistics::collect(TrainingStructure& structure, const std::vector<int>& partner)
{
    for (int i = 0; i < structure.size(); ++i) {
        const int j = partner[i];
        const int k = i + 1, l = j - 1;
        // An unpaired i has j = -1, so j < i drops it together with the second visit to each pair.
        if (j < i || l <= k || !structure.isLinkedToNext(i) || !structure.isLinkedToNext(l))
            continue;
        TrainingNucleotide& ni = structure.nucleotide(i);
        TrainingNucleotide& nk = structure.nucleotide(k);
        TrainingNucleotide& nl = structure.nucleotide(l);
        TrainingNucleotide& nj = structure.nucleotide(j);
        // In one chain, k = 10 and l = 13 leave two nucleotides between and are skipped; l = 14
        // leaves three and passes.
        if (ni.atomP.chainId == nj.atomP.chainId && l - k <= MIN_LOOP)
            continue;
        const int step = HelixStepTable::step(ni.baseType, nj.baseType, nk.baseType, nl.baseType);
        if (step < 0)
            continue;
        ++possibleCounts[step];
        if (partner[k] != l)
            continue;
        ++stackedCounts[step];
        stackedNeighbours.push_back(ni.transfPointToLocalUsingParVectors(nk.atomMB.coord));
        stackedNeighbours.push_back(nl.transfPointToLocalUsingParVectors(nj.atomMB.coord));
        stepAtoms[step].push_back({pseudoAtomsOf(ni), pseudoAtomsOf(nk), pseudoAtomsOf(nl), pseudoAtomsOf(nj)});
        // A step that is its own mirror gets both readings in one list, two entries for one count.
        stepAtoms[HelixStepTable::mirror(step)].push_back(
            {pseudoAtomsOf(nl), pseudoAtomsOf(nj), pseudoAtomsOf(ni), pseudoAtomsOf(nk)});
    }
}

double HelixStepStatistics::energy(int step, double pseudoCount, double cap, double weight) const
{
    const double yes = static_cast<double>(stacked(step)) + pseudoCount;
    const double no = static_cast<double>(possible(step) - stacked(step)) + pseudoCount;
    // With a pseudo-count of 1, 9 stacked of 10 give -ln(10 / 2) = -1.61 before the weight; 1 of
    // 10 would give +1.61 and becomes 0.
    return weight * std::clamp(-std::log(yes / no), -cap, 0.0);
}
