#pragma once

#include "geometry/Point3D.h"

#include <vector>

class CoarseGrainedStructure;

// The pseudo-atoms of chosen nucleotides (positions in
// CoarseGrainedStructure::residue), in the file order of the atoms: P, C4',
// N9/N1, C2, C6/C4 per nucleotide, or only P.
std::vector<Point3D> pseudoAtoms(const CoarseGrainedStructure& structure, const std::vector<int>& chosen,
                                 bool phosphatesOnly);
