#pragma once

#include "restraints/AtomRestraint.h"

#include <vector>

// A distance across a helix of wanted pairs, kept within the range it spans in
// the A-form stems of the training structures (helixShapeDistances()): a slope
// restraint between two atoms. It reports itself in one line.
class HelixShapeRestraint : public AtomRestraint {
public:
    HelixShapeRestraint(double minDist, double maxDist, int nuclIndex_1, int nuclIndex_2, Atom* firstAtom,
                        Atom* secondAtom, double weight)
        : AtomRestraint(minDist, maxDist, nuclIndex_1, nuclIndex_2, firstAtom, secondAtom, weight, SLOPE_MODE)
    {
    }

    void showRestrDist() override { showInOneLine("helix shape"); }
};

// One distance a helix holds: between which nucleotides of its positions
// (i, j) and (i + k, j - k), which atom of each (the same), and its range.
struct HelixShapeDistance {
    enum class Across { LowerToUpperPartner, UpperToLowerPartner, SameStrand };
    Across across;
    int steps;  // k
    const char* atomName;
    double minDist;
    double maxDist;
};

// The distances a helix holds, for k from 1 to 3.
const std::vector<HelixShapeDistance>& helixShapeDistances();
