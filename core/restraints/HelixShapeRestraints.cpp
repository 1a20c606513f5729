#include "restraints/HelixShapeRestraint.h"
#include "restraints/RNAStructureWithRestraints.h"

#include <algorithm>

namespace {

// The wanted pairs and the nucleotides that take part in one.
class WantedPairs {
public:
    WantedPairs(const std::vector<std::pair<int, int>>& paired, int numberOfNucleotides)
        : paired(paired), inPair(numberOfNucleotides, false)
    {
        for (const auto& [a, b] : paired)
            inPair[a] = inPair[b] = true;
    }

    bool wanted(int a, int b) const { return std::binary_search(paired.begin(), paired.end(), std::make_pair(a, b)); }

    // Wanted pairs (i, j) and (i + k, j - k) lie in one helix when each
    // position between them holds a wanted pair or a mismatch: two
    // nucleotides facing each other, both without a wanted partner.
    bool inOneHelix(int i, int j, int k) const
    {
        if (!wanted(i + k, j - k))
            return false;
        for (int m = 1; m < k; ++m)
            if (!wanted(i + m, j - m) && (inPair[i + m] || inPair[j - m]))
                return false;
        return true;
    }

private:
    const std::vector<std::pair<int, int>>& paired;
    std::vector<bool> inPair;
};

}  // namespace

void RNAStructureWithRestraints::restrainHelixShapes(const std::vector<std::pair<int, int>>& paired, double weight)
{
    using A = HelixShapeDistance::Across;
    const auto relate = [this, weight](int a, int b, const HelixShapeDistance& d) {
        Atom* atomA = nucleotides[a].getAtomPtr(d.atomName);
        Atom* atomB = nucleotides[b].getAtomPtr(d.atomName);
        addRelation(std::make_unique<HelixShapeRestraint>(d.minDist, d.maxDist, a, b, atomA, atomB, weight,
                                                          Restraint::SLOPE_MODE),
                    std::make_unique<HelixShapeRestraint>(d.minDist, d.maxDist, b, a, atomB, atomA, weight,
                                                          Restraint::SLOPE_MODE));
    };
    const WantedPairs wanted(paired, numberOfNucleotides_with_dummies);
    for (const auto& [i, j] : paired) {
        for (const HelixShapeDistance& d : helixShapeDistances()) {
            const int k = d.steps;
            if (!wanted.inOneHelix(i, j, k))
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
