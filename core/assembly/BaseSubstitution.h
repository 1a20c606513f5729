#pragma once

#include "assembly/FragmentLibrary.h"

#include <array>

// A nucleotide of one base type given the base of another: the backbone (P,
// C4') and the glycosidic nitrogen stay, and the new base lies in the plane
// of the old one with its glycosidic bond (the direction of C1' from N) where
// the old one had it, its C2 and C4/C6 placed by the new type's shape.
// Purines (A, G) and pyrimidines (C, U) share their three base pseudo-atoms,
// so a base of the same kind is kept as it is.
NucleotideAtoms substituteBase(const NucleotideAtoms& atoms, int fromType, int toType,
                               const std::array<BaseShape, 4>& shapes);
