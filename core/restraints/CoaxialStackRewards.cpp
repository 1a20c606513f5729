#include "restraints/CoaxialStackRestraint.h"
#include "restraints/HelixShapeRestraint.h"
#include "restraints/RNAStructureWithRestraints.h"

#include <map>

namespace {

// Whether nucleotides x and x + 1, paired with partnerOfX and partnerOfNext,
// pair into one helix: their partners lie in the order of a helix step with
// nothing but unpaired nucleotides between them (a bulge, or none).
bool pairIntoOneHelix(const std::map<int, int>& partner, int partnerOfX, int partnerOfNext)
{
    return partnerOfNext < partnerOfX && partner.upper_bound(partnerOfNext)->first == partnerOfX;
}

}  // namespace

// A junction step x, x + 1 joins two helices: both nucleotides are paired, but
// not into one helix. Stacked, it looks like a helix step (i, j), (i + 1, j - 1)
// with i = x, j = partner(x) and partner(x + 1) in place of j - 1. In the
// training structures 63 % of the junction steps lie within half an angstrom
// (on average over these distances) of the ranges of a helix step, 70 % within
// one angstrom (tools/helix_shape.py). Steps across a bulge stack as often, but
// the helix on both sides of a bulge holds together without a reward, and
// rewarding those steps took the duplex runs further from their natives.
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
        if (next == partner.end() || pairIntoOneHelix(partner, partnerOfX, next->second))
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
