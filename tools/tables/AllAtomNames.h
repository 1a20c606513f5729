#pragma once

// Heavy-atom names (without blanks) in the order of the all-atom model: the
// twelve backbone and sugar atoms, and the base atoms of each base type.
constexpr int N_BACKBONE_ATOMS = 12;
extern const char* const backboneAtomNames[N_BACKBONE_ATOMS];

// Base atom names of a base type (A = 0, C = 1, G = 2, U = 3) and their count.
const char* const* baseAtomNames(int baseType);
int numberOfBaseAtoms(int baseType);
