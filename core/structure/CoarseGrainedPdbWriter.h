#pragma once

#include "files/OutputFile.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "structure/ChainRecord.h"

#include <vector>

// The coordinate part of the programs' coarse-grained PDB files: the five
// pseudo-atoms of every nucleotide at their saved positions, chain by chain
// with a TER line after each, then the CONECT lines of every nucleotide and
// the END line.
void writeChainsToPDB(OutputFile& file, Nucleotide_Base3Atoms* nucleotides, const std::vector<ChainRecord>& chains);
