#pragma once

#include "secondary/NearestNeighbourEnergy.h"

#include <utility>
#include <vector>

// The free energy (kcal/mol) of one secondary structure in the
// nearest-neighbour model, loop by loop: the sum that the folding tables
// minimise and whose Boltzmann weights they add up. Pairs (i, j), i < j, in
// any order; infinity for pairs that cross, share a nucleotide or cannot
// form, and for interior loops beyond the model's largest.
double freeEnergyOfStructure(const NearestNeighbourEnergy& model, const std::vector<std::pair<int, int>>& pairs);
