#include "restraints/HelixShapeRestraint.h"
#include "restraints/RNAStructureWithRestraints.h"

#include <algorithm>

namespace {

// Mismatches that a helix spans: single or tandem ones.
constexpr int MAX_MISMATCHES = 2;

// The positions of the helices of a bracket structure: its wanted pairs, and
// the mismatches between them, two nucleotides without a wanted partner
// facing each other between wanted pairs (i, j) and (i + m, j - m).
class HelixPositions {
public:
    HelixPositions(const std::vector<std::pair<int, int>>& paired, int numberOfNucleotides)
    {
        std::vector<bool> inPair(numberOfNucleotides, false);
        for (const auto& [a, b] : paired)
            inPair[a] = inPair[b] = true;
        const auto wanted = [&paired](int a, int b) {
            return std::binary_search(paired.begin(), paired.end(), std::make_pair(a, b));
        };
        positions = paired;
        for (const auto& [i, j] : paired) {
            for (int m = 1; m <= MAX_MISMATCHES + 1 && i + m < j - m; ++m) {
                if (wanted(i + m, j - m)) {
                    for (int t = 1; t < m; ++t)
                        positions.emplace_back(i + t, j - t);
                    break;
                }
                if (inPair[i + m] || inPair[j - m])
                    break;
            }
        }
        std::sort(positions.begin(), positions.end());
    }

    const std::vector<std::pair<int, int>>& all() const { return positions; }

    // Positions (i, j) and (i + k, j - k) lie in one helix when every
    // position between them and the second one belong to the helices too.
    bool inOneHelix(int i, int j, int k) const
    {
        for (int m = 1; m <= k; ++m)
            if (!std::binary_search(positions.begin(), positions.end(), std::make_pair(i + m, j - m)))
                return false;
        return true;
    }

private:
    std::vector<std::pair<int, int>> positions;
};

}  // namespace

void RNAStructureWithRestraints::restrainHelixShapes(const std::vector<std::pair<int, int>>& paired, double weight)
{
    using A = HelixShapeDistance::Across;
    const auto relate = [this, weight](int a, int b, const HelixShapeDistance& d) {
        Atom* atomA = nucleotides[a].getAtomPtr(d.atomName);
        Atom* atomB = nucleotides[b].getAtomPtr(d.atomName);
        addRelation(std::make_unique<HelixShapeRestraint>(d.minDist, d.maxDist, a, b, atomA, atomB, weight),
                    std::make_unique<HelixShapeRestraint>(d.minDist, d.maxDist, b, a, atomB, atomA, weight));
    };
    const HelixPositions helices(paired, numberOfNucleotides_with_dummies);
    for (const auto& [i, j] : helices.all()) {
        for (const HelixShapeDistance& d : helixShapeDistances()) {
            const int k = d.steps;
            if (!helices.inOneHelix(i, j, k))
                continue;
            if (d.across == A::LowerToUpperPartner)
                relate(i, j - k, d);
            else if (d.across == A::UpperToLowerPartner)
                relate(i + k, j, d);
            else {
                relate(i, i + k, d);
                relate(j - k, j, d);
            }
        }
    }
}
