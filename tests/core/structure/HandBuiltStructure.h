#pragma once

#include "structure/RNAStructure.h"

#include <memory>
#include <vector>

// A structure laid out by hand, without energy tables: chains of the given
// lengths, each closed by its dummy and linked as the builders link them,
// every base of type A, every atom at the origin until the test places it.
std::unique_ptr<RNAStructure> makeHandBuiltStructure(const std::vector<int>& chainLengths);

// Puts the atom at p, as its current and its confirmed position.
void placeAtom(Atom& atom, const Point3D& p);

// Puts all six atoms of nucleotide i (MB included) at p.
void placeNucleotide(RNAStructure& s, int i, const Point3D& p);
