/*
 * Counts how often a canonical pair is followed by a second one stacked on it, and derives step
 * energies from the counts. For each structure the partners are detected first, then every pair is
 * examined together with its inner neighbours. Counts and points accumulate over calls to collect,
 * so energies are read after the last structure.
 */
#include "HelixStepStatistics.h"

#include <algorithm>
#include <cmath>

namespace {

// Bases whose middle points lie farther apart are not tested for pairing, A.
constexpr double PAIR_REACH = 10.0;
// Nucleotides between the inner pair of a step of one chain, at least.
constexpr int MIN_LOOP = 3;

}  // namespace

HelixStepStatistics::HelixStepStatistics(const DerivationParameters& p)
    : detector(p.hBondMax, p.pairC1C1Min, p.pairC1C1Max, p.pairNormalsMax)
{
}

// The canonical partner of every nucleotide, or -1; a base with two
// candidates keeps the first in index order.
std::vector<int> HelixStepStatistics::detectPartners(TrainingStructure& structure) const
{
    std::vector<int> partner(structure.size(), -1);
    for (int i = 0; i < structure.size(); ++i) {
        for (int j = i + 1; j < structure.size() && partner[i] < 0; ++j) {
            if (partner[j] >= 0 || !structure.isUsable(i) || !structure.isUsable(j))
                continue;
            TrainingNucleotide& a = structure.nucleotide(i);
            TrainingNucleotide& b = structure.nucleotide(j);
            // The cheap tests on type and distance come first and spare most pairs the
            // hydrogen-bond check.
            if (!CanonicalPairDetector::isCanonicalCombination(a.baseType, b.baseType) ||
                a.atomMB.coord.squaredDistance(b.atomMB.coord) >= PAIR_REACH * PAIR_REACH)
                continue;
            if (detector.isCanonicalPair(structure.residue(i), structure.residue(j), a.pairV2.dot(b.pairV2))) {
                partner[i] = j;
                partner[j] = i;
            }
        }
    }
    return partner;
}

void HelixStepStatistics::collect(TrainingStructure& structure)
{
    const std::vector<int> partner = detectPartners(structure);
    for (int i = 0; i < structure.size(); ++i) {
        const int j = partner[i];
        const int k = i + 1, l = j - 1;
        // The first test drops unpaired nucleotides (j = -1) and the second visit to a pair from
        // its other end. For the pair (4, 20) the inner candidates are 5 and 19.
        if (j < i || l <= k || !structure.isLinkedToNext(i) || !structure.isLinkedToNext(l))
            continue;
        TrainingNucleotide& ni = structure.nucleotide(i);
        TrainingNucleotide& nk = structure.nucleotide(k);
        TrainingNucleotide& nl = structure.nucleotide(l);
        TrainingNucleotide& nj = structure.nucleotide(j);
        // Within one chain, k = 10 and l = 13 leave only two nucleotides for the loop and are
        // skipped; l = 14 leaves three and counts.
        if (ni.atomP.chainId == nj.atomP.chainId && l - k <= MIN_LOOP)
            continue;
        const int step = HelixStepTable::step(ni.baseType, nj.baseType, nk.baseType, nl.baseType);
        if (step < 0)
            continue;
        // Counted before the partner test, so stacked never exceeds possible and the difference in
        // energy cannot go negative.
        ++possibleCounts[step];
        if (partner[k] != l)
            continue;
        ++stackedCounts[step];
        stackedNeighbours.push_back(ni.transfPointToLocalUsingParVectors(nk.atomMB.coord));
        stackedNeighbours.push_back(nl.transfPointToLocalUsingParVectors(nj.atomMB.coord));
    }
}

// With 19 of 23 possible steps stacked and a pseudo-count of 1, the odds are 20 / 5 and the energy
// is -ln 4, about -1.39, before the weight. Steps stacked less often than not get 0, not a
// penalty.
double HelixStepStatistics::energy(int step, double pseudoCount, double cap, double weight) const
{
    const double yes = static_cast<double>(stacked(step)) + pseudoCount;
    const double no = static_cast<double>(possible(step) - stacked(step)) + pseudoCount;
    return weight * std::clamp(-std::log(yes / no), -cap, 0.0);
}
