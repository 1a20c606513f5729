#pragma once

#include "geometry/Point3D.h"

#include <vector>

// One trajectory frame as the converter keeps it: the positions in the atom
// order of the trajectory (P, C4', base nitrogen, C2, C4/C6 per nucleotide).
struct Tframe {
    std::vector<Point3D> coords;
    double energy = 0.0;       // the energy without restraint terms
    double temperature = 0.0;
    int nAtoms = 0;            // positions the frame holds, always coords.size()
    int positionsInFile = 0;   // positions the file gave the frame (more than nAtoms when cut)
};
