#pragma once

#include <string>

class RNAStructure;

// The coarse-grained structure as an mmCIF file: the five atoms of every real
// nucleotide at their best positions (the positions that a PDB file of the
// same frame holds), in trajectory order, with the energy of the structure
// being written (the lower of bestEnergy and energy).
void writeStructureToMmcif(const RNAStructure& structure, const std::string& path);
