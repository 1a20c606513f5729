#pragma once

#include "AllAtomResidue.h"

// Finds canonical Watson-Crick pairs (G-C, A-U) and G-U wobble pairs from
// all-atom hydrogen-bond geometry: every hydrogen bond of the pair's kind
// with its donor and acceptor within hBondMax, the C1' atoms at the distance
// of a paired duplex, and the base planes facing each other antiparallel.
class CanonicalPairDetector {
public:
    CanonicalPairDetector(double hBondMax, double c1c1Min, double c1c1Max, double normalsMax);

    // normalsCosine is the cosine between the two base-plane normals as the
    // pairing frames define them.
    bool isCanonicalPair(const AllAtomResidue& a, const AllAtomResidue& b, double normalsCosine) const;
    // Whether the two base types can form a pair of these kinds at all.
    static bool isCanonicalCombination(int typeA, int typeB);

private:
    bool hydrogenBondsHold(const AllAtomResidue& first, const AllAtomResidue& second) const;

    double hBondMaxSqr;
    double c1c1Min;
    double c1c1Max;
    double normalsMax;
};
