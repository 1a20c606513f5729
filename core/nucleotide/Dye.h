#pragma once

#include "geometry/Point3D.h"

// A fluorescent-dye pseudo-atom carried by a nucleotide, placed 6 A from the
// axis of the helix that the nucleotide belongs to.
struct Dye {
    // Positions in the structure's nucleotide array (dummies counted): the
    // first two define one end of the helix axis, the last two the other.
    int dyeNucleotides[4] = {0, 0, 0, 0};
    Point3D dyePosition;
};
