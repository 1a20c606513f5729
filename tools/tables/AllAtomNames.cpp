/*
 * Holds the fixed atom name lists of the backbone and of the four bases, the latter reached
 * through two arrays indexed by base type.
 */
#include "AllAtomNames.h"

const char* const backboneAtomNames[N_BACKBONE_ATOMS] = {"P",   "OP1", "OP2", "O5'", "C5'", "C4'",
                                                         "O4'", "C3'", "O3'", "C2'", "O2'", "C1'"};

namespace {

const char* const adenineAtoms[] = {"N9", "C8", "N7", "C5", "C6", "N6", "N1", "C2", "N3", "C4"};
const char* const cytosineAtoms[] = {"N1", "C2", "O2", "N3", "C4", "N4", "C5", "C6"};
const char* const guanineAtoms[] = {"N9", "C8", "N7", "C5", "C6", "O6", "N1", "C2", "N2", "N3", "C4"};
const char* const uracilAtoms[] = {"N1", "C2", "O2", "N3", "C4", "O4", "C5", "C6"};

const char* const* const baseTables[] = {adenineAtoms, cytosineAtoms, guanineAtoms, uracilAtoms};
// Lengths of the lists above in the same order; a change to a list must be repeated here.
const int baseTableSizes[] = {10, 8, 11, 8};

}  // namespace

// The type must be 0 to 3, as it is used unchecked as an index.
const char* const* baseAtomNames(int baseType) { return baseTables[baseType]; }

int numberOfBaseAtoms(int baseType) { return baseTableSizes[baseType]; }
