/*
 * Tests index pairs i < j, putting the checks on usability, base types and middle-point distance
 * before the hydrogen-bond geometry, and records each pair found under both indices.
 */
#include "CanonicalPartners.h"

namespace {

// Bases whose middle points lie farther apart are not tested for pairing, A.
constexpr double PAIR_REACH = 10.0;

}  // namespace

std::vector<int> detectCanonicalPartners(TrainingStructure& structure, const CanonicalPairDetector& detector)
{
    std::vector<int> partner(structure.size(), -1);
    for (int i = 0; i < structure.size(); ++i) {
        // The test of partner[i] ends the scan once i is paired and skips it for an i already
        // taken as an earlier j, which keeps the result symmetric.
        for (int j = i + 1; j < structure.size() && partner[i] < 0; ++j) {
            if (partner[j] >= 0 || !structure.isUsable(i) || !structure.isUsable(j))
                continue;
            TrainingNucleotide& a = structure.nucleotide(i);
            TrainingNucleotide& b = structure.nucleotide(j);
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
