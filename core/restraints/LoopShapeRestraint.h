#pragma once

#include "restraints/AtomRestraint.h"

// A distance inside a hairpin loop of an assembled start, kept within a range
// about its value in the library loop the hairpin was built from: a slope
// restraint between two atoms. It reports itself in one line.
class LoopShapeRestraint : public AtomRestraint {
public:
    LoopShapeRestraint(double minDist, double maxDist, int nuclIndex_1, int nuclIndex_2, Atom* firstAtom,
                       Atom* secondAtom, double weight)
        : AtomRestraint(minDist, maxDist, nuclIndex_1, nuclIndex_2, firstAtom, secondAtom, weight, SLOPE_MODE)
    {
    }

    void showRestrDist() override { showInOneLine("loop shape"); }
};
