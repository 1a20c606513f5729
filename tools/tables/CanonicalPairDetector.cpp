/*
 * Decides whether two residues form a G-C, A-U or G-U pair by a chain of tests that must all pass:
 * the angle of the base normals, the base types, the C1'-C1' distance and finally each hydrogen
 * bond of the kind. The kinds are stored in one order of the bases, so the residues are swapped
 * where needed before their bonds are looked up.
 */
#include "CanonicalPairDetector.h"

namespace {

constexpr int A = 0, C = 1, G = 2, U = 3;

struct HydrogenBond {
    const char* first;   // atom of the first base of the kind
    const char* second;  // atom of the second base
};

struct PairKind {
    int firstType;
    int secondType;
    HydrogenBond bonds[3];
    int numberOfBonds;
};

// In each bond the first atom belongs to the first type. Unused places are null and must stay
// beyond the count at the end, which bounds the loop over the bonds.
const PairKind pairKinds[] = {
    {G, C, {{"N1", "N3"}, {"N2", "O2"}, {"O6", "N4"}}, 3},
    {A, U, {{"N1", "N3"}, {"N6", "O4"}, {nullptr, nullptr}}, 2},
    {G, U, {{"N1", "O2"}, {"O6", "N3"}, {nullptr, nullptr}}, 2},
};

const PairKind* kindOf(int firstType, int secondType)
{
    for (const PairKind& kind : pairKinds)
        if (kind.firstType == firstType && kind.secondType == secondType)
            return &kind;
    return nullptr;
}

}  // namespace

CanonicalPairDetector::CanonicalPairDetector(double hBondMax, double c1c1MinDistance, double c1c1MaxDistance,
                                             double normalsMaxCosine)
    : hBondMaxSqr(hBondMax * hBondMax), c1c1Min(c1c1MinDistance), c1c1Max(c1c1MaxDistance),
      normalsMax(normalsMaxCosine)
{
}

bool CanonicalPairDetector::isCanonicalCombination(int typeA, int typeB)
{
    return kindOf(typeA, typeB) || kindOf(typeB, typeA);
}

bool CanonicalPairDetector::hydrogenBondsHold(const AllAtomResidue& first, const AllAtomResidue& second) const
{
    // The residues must come in the order of a stored kind; the caller sees to that, and the
    // result is used without a null test.
    const PairKind* kind = kindOf(first.baseType, second.baseType);
    for (int k = 0; k < kind->numberOfBonds; ++k) {
        const Point3D* donorOrAcceptor = first.find(kind->bonds[k].first);
        const Point3D* partner = second.find(kind->bonds[k].second);
        // A missing atom counts as a broken bond. Squared distances are compared, which matches
        // the squared limit kept by the constructor.
        if (!donorOrAcceptor || !partner || donorOrAcceptor->squaredDistance(*partner) > hBondMaxSqr)
            return false;
    }
    return true;
}

bool CanonicalPairDetector::isCanonicalPair(const AllAtomResidue& a, const AllAtomResidue& b,
                                            double normalsCosine) const
{
    if (normalsCosine > normalsMax)
        return false;
    // For C with G the first lookup fails and the reverse one succeeds, so the bonds are tested
    // with b as the first base.
    const bool aFirst = kindOf(a.baseType, b.baseType) != nullptr;
    if (!aFirst && !kindOf(b.baseType, a.baseType))
        return false;
    const Point3D* c1a = a.find("C1'");
    const Point3D* c1b = b.find("C1'");
    if (!c1a || !c1b)
        return false;
    const double c1c1 = c1a->distance(*c1b);
    if (c1c1 < c1c1Min || c1c1 > c1c1Max)
        return false;
    return aFirst ? hydrogenBondsHold(a, b) : hydrogenBondsHold(b, a);
}
