#include "restraints/CoaxialStackRestraint.h"
#include "restraints/HelixShapeRestraint.h"
#include "restraints/RNAStructureWithRestraints.h"

#include <map>

// A junction step x, x + 1 between two helices stacks like a helix step (i, j),
// (i + 1, j - 1) with i = x, j = partner(x) and partner(x + 1) in place of
// j - 1. In the training structures, two thirds of the junction steps lie
// within half an angstrom (on average over these distances) of the ranges of
// a helix step, four fifths within one angstrom (tools/helix_shape.py).
void RNAStructureWithRestraints::rewardCoaxialStacks(const std::vector<std::pair<int, int>>& paired, double weight)
{
    using A = HelixShapeDistance::Across;
    std::map<int, int> partner;
    for (const auto& [a, b] : paired) {
        partner[a] = b;
        partner[b] = a;
    }
    const auto reward = [this, weight](int a, int b, const HelixShapeDistance& d) {
        Atom* atomA = nucleotides[a].getAtomPtr(d.atomName);
        Atom* atomB = nucleotides[b].getAtomPtr(d.atomName);
        addRelation(std::make_unique<CoaxialStackRestraint>(d.minDist, d.maxDist, a, b, atomA, atomB, weight),
                    std::make_unique<CoaxialStackRestraint>(d.minDist, d.maxDist, b, a, atomB, atomA, weight));
    };
    for (const auto& [x, partnerOfX] : partner) {
        const auto next = partner.find(x + 1);
        if (next == partner.end() || next->second == partnerOfX - 1)
            continue;
        for (const HelixShapeDistance& d : helixShapeDistances()) {
            if (d.steps != 1)
                continue;
            if (d.across == A::LowerToUpperPartner)
                reward(x, next->second, d);
            else if (d.across == A::UpperToLowerPartner)
                reward(x + 1, partnerOfX, d);
        }
    }
}
