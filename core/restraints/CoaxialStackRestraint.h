#pragma once

#include "restraints/AtomRestraint.h"

// A distance between two helices that meet at a junction step, rewarded
// while it lies within the range one step of an A-form helix spans
// (helixShapeDistances()), the reward fading over a few angstroms outside:
// a funnel restraint between two atoms. It reports itself in one line.
class CoaxialStackRestraint : public AtomRestraint {
public:
    CoaxialStackRestraint(double minDist, double maxDist, int nuclIndex_1, int nuclIndex_2, Atom* firstAtom,
                          Atom* secondAtom, double weight)
        : AtomRestraint(minDist, maxDist, nuclIndex_1, nuclIndex_2, firstAtom, secondAtom, weight, FUNNEL_MODE)
    {
    }

    void showRestrDist() override { showInOneLine("coaxial stack"); }
};
